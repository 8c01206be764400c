// The figure's colours. The bars and the cumulative line are a blue and a
// dark vermillion of the Okabe-Ito family's hues, told apart with every
// common colour-vision deficiency and, by their lightness, in grey print:
// each stands out 3:1 against white and against the other (WCAG's contrast
// for graphics), every text 4.5:1 against white.
#pragma once

namespace grafico::colour {

inline constexpr const char* page = "#ffffff";
inline constexpr const char* bars = "#3E95D1";        // 3.27:1 on white, grey 130
inline constexpr const char* cumulative = "#5C1A00";  // 13.1:1 on white, 4.01:1 on the bars
// The bars' axis and label: a blue dark enough that its edges on white never
// take the bars' colour.
inline constexpr const char* bar_text = "#005A8C";  // 7.4:1
inline constexpr const char* ink = "#1a1a1a";
inline constexpr const char* soft_ink = "#555555";   // 7.46:1
inline constexpr const char* note_ink = "#7a3b00";   // 8.56:1
inline constexpr const char* faint_ink = "#6b6b6b";  // the uniform rain and the footer, 5.33:1
inline constexpr const char* grid = "#dddddd";       // behind the data, not read on its own
inline constexpr const char* separator = "#ffffff";  // between bars

}  // namespace grafico::colour
