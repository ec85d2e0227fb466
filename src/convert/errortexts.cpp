/*
 * Turns an errno value into a short Japanese phrase that callers put at the end of their own
 * message; a value without a phrase of its own still yields a text, so the result is never empty.
 */
#include "errortexts.h"

#include <cerrno>

// Looks only at its argument, not at errno itself, so a value saved earlier can be passed.
std::string errnoText(int error)
{
    switch (error) {
        case ENOENT:
            return "ファイルもフォルダーもありません";
        case EACCES:
            return "アクセスが許可されていません";
        case EPERM:
            return "操作が許可されていません";
        case EISDIR:
            return "フォルダーです";
        case ENOTDIR:
            return "途中がフォルダーではありません";
        case ENAMETOOLONG:
            return "名前が長すぎます";
        case ELOOP:
            return "リンクが多すぎるか、循環しています";
        case ENOSPC:
            return "ディスクに空きがありません";
        case EDQUOT:
            return "ディスクの割り当てを超えました";
        case EFBIG:
            return "ファイルが大きすぎます";
        case EROFS:
            return "読み出し専用のファイルシステムです";
        case EEXIST:
            return "既にあります";
        case ETXTBSY:
            return "実行中のプログラムのファイルです";
        case EBUSY:
            return "使用中です";
        // The limit of the process and that of the whole system read the same to the user.
        case EMFILE:
        case ENFILE:
            return "開いているファイルが多すぎます";
        case ENOMEM:
            return "メモリーが足りません";
        case EIO:
            return "入出力エラーです";
        case EPIPE:
            return "読み手のいないパイプです";
        case ENXIO:
        case ENODEV:
            return "そのような装置はありません";
        case EXDEV:
            return "別のファイルシステムへは移せません";
        case EINVAL:
            return "引数が正しくありません";
        case EAGAIN:
            return "一時的に使えません";
        case EBADF:
            return "開いていないファイルです";
        case ESTALE:
            return "ネットワーク上のファイルが古くなりました";
        // Keeps the number so that the cause can still be looked up: 4 gives "番号 4" in the
        // brackets.
        default:
            return "システムのエラー (番号 " + std::to_string(error) + ")";
    }
}
