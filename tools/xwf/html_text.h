// A note field's HTML as the plain text a Word File holds: elements removed (a line break
// or a block such as <div> becomes a space), entities decoded (&nbsp; a space, &amp; "&"),
// runs of white space made one space, both ends trimmed. The HTML is parsed by libxml2's
// HTML parser, which also copes with the broken markup that editors leave.
#pragma once

#include <string>

std::string HtmlToText(const std::string& html);
// Plain text likewise: runs of white space (no-break spaces too) made one space, both ends
// trimmed.
std::string TidyText(const std::string& text);
// Whether the text holds nothing but white space.
bool IsBlankText(const std::string& text);
