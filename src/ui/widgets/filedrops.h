// Files dragged onto a window or a list: the paths a drag carries, and taking the drag.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace fr {

// The local files a drag carries, each path as the bytes its URI encodes: a name that is not
// UTF-8 (an old Shift-JIS name) stays as it is on the disk.
std::vector<std::string> droppedFiles(const QMimeData* mime);

// Makes widget take the drags that carry local files, always as a copy whatever the source
// proposes (the program only reads a file; a source told "move" may delete it), and hands the
// files of each drop to dropped. A drag that cannot be a copy is refused.
void acceptFileDrops(QWidget* widget, std::function<void(std::vector<std::string>)> dropped);

}  // namespace fr
