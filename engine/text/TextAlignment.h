/*
 * Horizontal and vertical text placement choices, shared by both label layouts.
 */
#pragma once

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

} // namespace eng
