#pragma once

namespace kelvora::groupEditorTexts {

// The application title, the window caption and the caption of every message box.
inline constexpr const char* Title = "모둠 정하기 편집기";
inline constexpr const char* Caption = "모둠 정하기 편집기";
// The title strip's text for a document that has never been saved.
inline constexpr const char* NewDocument = "새 문서";
inline constexpr const char* AboutKind = "모둠 정하기용";
inline constexpr const char* AboutVersionLine = "Kelvora 2 모둠 정하기 편집 모듈 v ";
inline constexpr const char* Version = "2.09";

} // namespace kelvora::groupEditorTexts
