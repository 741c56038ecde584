#pragma once

namespace kelvora::voteRunnerTexts {

inline constexpr const char* Title = "Kelvora 투표하기";
inline constexpr const char* StartWindowTitle = "Kelvora 투표하기 시작";
// The caption of the file and save messages.
inline constexpr const char* Caption = "투표하기";
inline constexpr const char* Version = "2.07";
inline constexpr const char* EditorProgram = "ballot_edit";
inline constexpr const char* MissingMusic = "사용자 배경음악 파일을 찾을 수 없습니다!\n배경음악 경로를 확인해 주세요.";
inline constexpr const char* SaveSucceeded = "저장 성공!";

} // namespace kelvora::voteRunnerTexts
