#pragma once

namespace kelvora::groupDrawTexts {

// The caption of every message box of the group draw runner, and the application title.
inline constexpr const char* Caption = "모둠 정하기";
inline constexpr const char* Title = "Kelvora 모둠 정하기";
inline constexpr const char* StartWindowTitle = "모둠 정하기";
inline constexpr const char* SettingsTitle = "Kelvora 모둠 정하기 설정";
inline constexpr const char* Version = "2.09";
inline constexpr const char* EditorProgram = "groupdraw_edit";
// The runner's own settings (sounds off, window mode) in its base folder, as the duty draw
// runner keeps its own.
inline constexpr const char* SettingsFileName = "setup_group.vtd";

inline constexpr const char* ModeGroups = "모둠 정하기";
inline constexpr const char* ModeSpeakingOrder = "발표 순서 정하기";
inline constexpr const char* ModePickOne = "한 명 뽑기";

inline constexpr const char* StyleOneByOne = "한 명씩";
inline constexpr const char* StyleGroupByGroup = "모둠별로";
inline constexpr const char* StyleAllAtOnce = "한 번에";

inline constexpr const char* SaveSuccess = "저장 성공!";

} // namespace kelvora::groupDrawTexts
