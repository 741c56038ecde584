# The programs of the suite, one row each, and the file kinds they open. Everything that
# names the programs reads these rows: the build (one folder per program), the launcher's
# buttons and tray menu, its about panel, the package (programs, menu entries, file types,
# the `kelvora` command) and the package check. A new program is its folder and its row.
#
# kelvora_program_row(folder caption kind icon opens version launcher MENU_NAME en ko
#                     MENU_GENERIC en ko MENU_COMMENT en ko MENU_KEYWORDS en ko)
#   folder    the program's folder and the name of its executable
#   caption   its name in the launcher's buttons and tray menu and in the about panel
#   kind      launcher, runner, editor, viewer or client: runners stand in the launcher's
#             group "배치 도구", editors and viewers in "편집 도구"; the launcher does not
#             start the launcher or the client
#   icon      its icon in packaging/icons and the name of its menu entry
#   opens     the file kinds (extensions below, joined by ",") it opens when started with a
#             file, or "-"
#   version   its version in the about panel
#   launcher  its button's place in its launcher group and its tray menu key ("1:S"), or "-"
#   MENU_*    its menu entry's name, generic name, comment and keywords (separated by spaces),
#             in English and in Korean
# The rows stand in the order of the about panel; the tray menu lists each group in it too.

include(${CMAKE_CURRENT_LIST_DIR}/ProgramTable.cmake)

kelvora_program_row(kelvora "Kelvora 2 Main" launcher kelvora - 2.09 -
  MENU_NAME "Kelvora 2" "Kelvora 2"
  MENU_GENERIC "Classroom activities" "학급 활동 도구"
  MENU_COMMENT "Start the seat change, duty draw, vote and group draw programs" "자리바꾸기, 당번정하기, 투표, 모둠 정하기 프로그램을 실행합니다"
  MENU_KEYWORDS "classroom school teacher" "학급 학교 교사")
kelvora_program_row(seatswap "자리바꾸기" runner kelvora-seatswap kvc 2.08 1:S
  MENU_NAME "Seat Change" "자리바꾸기"
  MENU_GENERIC "Seat change" "자리바꾸기"
  MENU_COMMENT "Re-seat the class at random and reveal the new seats" "학생들의 자리를 무작위로 바꾸고 새 자리를 보여 줍니다"
  MENU_KEYWORDS "seat seating classroom" "자리 좌석 학급")
kelvora_program_row(seatswap_edit "자리바꾸기 편집기" editor kelvora-seatswap-edit kvc 2.08 1:S
  MENU_NAME "Seat Change Editor" "자리바꾸기 편집기"
  MENU_GENERIC "Seat change editor" "자리바꾸기 편집기"
  MENU_COMMENT "Prepare the student list and seat layout of a seat change file" "자리바꾸기 파일의 학생 명단과 자리 배치를 만듭니다"
  MENU_KEYWORDS "seat seating classroom editor" "자리 좌석 편집")
kelvora_program_row(dutydraw "당번정하기" runner kelvora-dutydraw kvt 2.07 3:D
  MENU_NAME "Duty Draw" "당번정하기"
  MENU_GENERIC "Duty draw" "당번정하기"
  MENU_COMMENT "Hand classroom duties to students at random" "학급 당번을 무작위로 정합니다"
  MENU_KEYWORDS "duty classroom" "당번 학급")
kelvora_program_row(dutydraw_edit "당번정하기 편집기" editor kelvora-dutydraw-edit kvt 2.07 2:D
  MENU_NAME "Duty Draw Editor" "당번정하기 편집기"
  MENU_GENERIC "Duty draw editor" "당번정하기 편집기"
  MENU_COMMENT "Prepare the students and duties of a duty draw file" "당번정하기 파일의 학생과 당번을 만듭니다"
  MENU_KEYWORDS "duty classroom editor" "당번 편집")
kelvora_program_row(ballot "투표하기" runner kelvora-ballot kve 2.07 2:E
  MENU_NAME "Vote" "투표하기"
  MENU_GENERIC "Classroom vote" "투표하기"
  MENU_COMMENT "Students vote one by one at the teacher's PC" "학생들이 교사 PC에서 차례로 투표합니다"
  MENU_KEYWORDS "vote election classroom" "투표 선거 학급")
kelvora_program_row(ballot_edit "투표하기 편집기" editor kelvora-ballot-edit kve 2.07 3:E
  MENU_NAME "Vote Editor" "투표하기 편집기"
  MENU_GENERIC "Vote editor" "투표하기 편집기"
  MENU_COMMENT "Prepare the questions and answers of a vote file" "투표 파일의 질문과 답을 만듭니다"
  MENU_KEYWORDS "vote election editor" "투표 선거 편집")
kelvora_program_row(ballot_results "투표결과 편집기" viewer kelvora-ballot-results kvr 2.07 4:R
  MENU_NAME "Vote Results" "투표결과 편집기"
  MENU_GENERIC "Vote result viewer" "투표결과 보기"
  MENU_COMMENT "Browse and print stored vote results" "저장된 투표 결과를 보고 인쇄합니다"
  MENU_KEYWORDS "vote results election" "투표 결과")
kelvora_program_row(netballot_host "인터넷 연동 투표" runner kelvora-netballot-host kve 2.07 4:I
  MENU_NAME "Networked Vote" "인터넷 연동 투표"
  MENU_GENERIC "Networked classroom vote" "인터넷 연동 투표"
  MENU_COMMENT "Students vote from their own PCs or browsers" "학생들이 각자의 PC나 브라우저에서 투표합니다"
  MENU_KEYWORDS "vote election network" "투표 선거 네트워크")
kelvora_program_row(groupdraw "모둠 정하기" runner kelvora-groupdraw kvg 2.09 5:G
  MENU_NAME "Group Draw" "모둠 정하기"
  MENU_GENERIC "Group draw" "모둠 정하기"
  MENU_COMMENT "Draw the class into groups, pick one student or draw a speaking order" "학급을 모둠으로 나누고, 한 명을 뽑거나 발표 순서를 정합니다"
  MENU_KEYWORDS "group team classroom pick order" "모둠 조 학급 뽑기 발표")
kelvora_program_row(groupdraw_edit "모둠 정하기 편집기" editor kelvora-groupdraw-edit kvg 2.09 5:G
  MENU_NAME "Group Draw Editor" "모둠 정하기 편집기"
  MENU_GENERIC "Group draw editor" "모둠 정하기 편집기"
  MENU_COMMENT "Prepare the students, groups and rules of a group file" "모둠 정하기 파일의 학생, 모둠과 규칙을 만듭니다"
  MENU_KEYWORDS "group team classroom editor" "모둠 조 편집")
kelvora_program_row(netballot_client "인터넷 연동 투표 (학생용)" client kelvora-netballot-client - 2.07 -
  MENU_NAME "Networked Vote (Student)" "인터넷 연동 투표 (학생용)"
  MENU_GENERIC "Networked vote client" "인터넷 연동 투표 학생용"
  MENU_COMMENT "Vote from a student's PC in the teacher's networked vote" "교사의 인터넷 연동 투표에 학생 PC에서 참여합니다"
  MENU_KEYWORDS "vote election network student" "투표 학생")

# kelvora_file_kind(extension type english korean): a file kind, known by its extension;
# its icon in packaging/icons is named after its type.
kelvora_file_kind(kvc application/x-kelvora-seatchange "Kelvora seat change file" "Kelvora 자리바꾸기 파일")
kelvora_file_kind(kvp application/x-kelvora-seatplan "Kelvora seat plan file" "Kelvora 자리 배치 파일")
kelvora_file_kind(kvl application/x-kelvora-studentlist "Kelvora student list" "Kelvora 학생 명단 파일")
kelvora_file_kind(kvt application/x-kelvora-dutydraw "Kelvora duty draw file" "Kelvora 당번정하기 파일")
kelvora_file_kind(kve application/x-kelvora-vote "Kelvora vote file" "Kelvora 투표 파일")
kelvora_file_kind(kvg application/x-kelvora-groups "Kelvora group file" "Kelvora 모둠 정하기 파일")
kelvora_file_kind(kvr application/x-kelvora-voteresult "Kelvora vote result file" "Kelvora 투표 결과 파일")

kelvora_check_program_table()
get_property(KELVORA_PROGRAMS GLOBAL PROPERTY KELVORA_PROGRAMS)
