#pragma once

namespace kelvora::seatEditorTexts {

// The program title, which the exports' message boxes carry too.
inline constexpr const char* Title = "Kelvora 편집기 - 자리바꾸기용";
// The caption of every other message box of the editor.
inline constexpr const char* Caption = "자리 편집하기";
inline constexpr const char* Version = "2.09";
inline constexpr const char* AboutKind = "자리바꾸기용";
inline constexpr const char* AboutVersionLine = "Kelvora 2 자리바꾸기 편집 모듈 v ";
inline constexpr const char* NewDocument = "새 문서";

} // namespace kelvora::seatEditorTexts
