/*
 * Turns an errno value into a Japanese sentence for the user, with one wording for each group of
 * related codes: disk full or over quota, access or permission refused, too many open files, file
 * busy.
 */
#include "io/systemreason.h"

#include <cerrno>
#include <cstring>

namespace altivane {

QString SystemReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空き容量が足りません。");
    case EROFS:
        return QStringLiteral("読み取り専用のファイルシステムです。");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスする権限がありません。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます。");
    case ENOENT:
        return QStringLiteral("フォルダーが見つかりません。");
    case ENOTDIR:
        return QStringLiteral("パスの途中にフォルダーではないものがあります。");
    case ELOOP:
        return QStringLiteral("シンボリックリンクが多すぎます（循環している可能性があります）。");
    case EFBIG:
        return QStringLiteral("ファイルの大きさの上限を超えます。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダーがあります。");
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが起きました。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルが使用中です。");
    default:
        // Any other code shows its number and the C library's message for it, converted from the
        // local 8-bit encoding at once.
        return QStringLiteral("システムのエラーです（%1: %2）。").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace altivane
