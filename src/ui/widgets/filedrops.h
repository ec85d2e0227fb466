// Files dragged onto a window or a list: the paths a drag carries, and taking the drag.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace fr {

// The items a drag carries, in order: a local file's path as the bytes its URI encodes (a name
// that is not UTF-8, an old Shift-JIS name, stays as it is on the disk), an empty string for an
// item that is no file of this machine. Nothing when none is.
std::vector<std::string> droppedFiles(const QMimeData* mime);

// Makes widget take the drags that carry local files, always as a copy whatever the source
// proposes (the program only reads a file; a source told "move" may delete it), and hands the
// items of each drop to dropped. A drag that cannot be a copy is refused.
void acceptFileDrops(QWidget* widget, std::function<void(std::vector<std::string>)> dropped);

}  // namespace fr
