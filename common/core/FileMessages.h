#pragma once

namespace kelvora::messages {

// The texts readers and writers hand to the program, which shows them under its caption.
inline constexpr const char* OpenError = "파일을 열던 도중 오류가 발생하였습니다.";
inline constexpr const char* SaveError = "저장하던 도중 오류가 발생하였습니다.";
inline constexpr const char* SaveErrorNoRoom = "저장하던 도중 오류가 발생하였습니다.\n디스크에 남은 공간이 모자라 "
                                               "저장하지 않았습니다. 이전 파일은 그대로 있습니다.";
inline constexpr const char* NewerFile = "상위 버전의 파일 입니다.\n파일이 제대로 열리지 않을 수 있습니다.";
inline constexpr const char* NewerBlock = "상위 버전의 파일 입니다.\n파일이 제대로 열리지 않았을 수 있습니다.";
inline constexpr const char* UnreadContent = "읽지 못한 내용이 있습니다.\n파일이 제대로 열리지 않았을 수 있습니다.";

} // namespace kelvora::messages
