// Opening a document with the desktop's own viewer.
#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include "formruntime.h"

namespace fr {

bool openDocument(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
}

}  // namespace fr
