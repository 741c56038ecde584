#pragma once

namespace kelvora::voteEditorTexts {

// The caption of every message box of the vote editor.
inline constexpr const char* Caption = "투표 편집하기";
// The application title and window caption.
inline constexpr const char* Title = "Kelvora 편집기 - 투표용";
// The title strip's text for a document that has never been saved.
inline constexpr const char* NewDocument = "새 문서";
inline constexpr const char* Version = "2.07";

} // namespace kelvora::voteEditorTexts
