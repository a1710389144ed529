#pragma once

// Messages of this floor's own (an OK box without an icon): the failed load of the text library
// is the one. This floor shows no window: the floor that owns the message boxes routes them
// through SetNoticeSink (installing a message service does); until then they go to standard
// error, as the default message service prints them.

#include <functional>
#include <string>

namespace sparvo {

using NoticeSink = std::function<void(const std::string& text)>;

// Routes the notices; nullptr brings back standard error.
void SetNoticeSink(NoticeSink sink);
void ShowNotice(const std::string& text);

}  // namespace sparvo
