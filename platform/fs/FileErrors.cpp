/*
 * Translates between errno values, Windows error numbers and readable texts by scanning two
 * constant tables from the top. kErrnoCodes serves both directions: FromErrno searches it by
 * errno, ErrorText by code, so the order of rows sharing a code matters. kEngineTexts is consulted
 * only for codes without an errno row.
 */
#include "platform/fs/FileErrors.h"

#include <cerrno>
#include <cstring>

namespace platform::fs {

namespace {
struct ErrnoCode {
    int errnoValue;
    int code;
};

// The first row of a code gives its text.
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND_CODE},
    {ENOTDIR, ERROR_PATH_NOT_FOUND_CODE},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES_CODE},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES_CODE},
    {EACCES, ERROR_ACCESS_DENIED_CODE},
    {EPERM, ERROR_ACCESS_DENIED_CODE},
    {EISDIR, ERROR_ACCESS_DENIED_CODE},
    {EBADF, ERROR_INVALID_HANDLE_CODE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY_CODE},
    {EROFS, ERROR_WRITE_PROTECT_CODE},
    {ETXTBSY, ERROR_SHARING_VIOLATION_CODE},
    {EEXIST, ERROR_ALREADY_EXISTS_CODE},
    {EINVAL, ERROR_INVALID_PARAMETER_CODE},
    {ENOSPC, ERROR_DISK_FULL_CODE},
    {EDQUOT, ERROR_DISK_FULL_CODE},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY_CODE},
    {EBUSY, ERROR_BUSY_CODE},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE_CODE},
    {EFBIG, ERROR_FILE_TOO_LARGE_CODE},
    {EOVERFLOW, ERROR_FILE_TOO_LARGE_CODE},
    {EIO, ERROR_IO_DEVICE_CODE},
    {ELOOP, ERROR_CANT_RESOLVE_FILENAME_CODE},
};

struct CodeText {
    int code;
    const char* text;
};

// Codes the engine sets itself, with no errno behind them.
constexpr CodeText kEngineTexts[] = {
    {ERROR_SUCCESS_CODE, "Success"},
    {ERROR_INVALID_ACCESS_CODE, "Invalid access"},
    {ERROR_NO_MORE_FILES_CODE, "No more files"},
    {ERROR_GEN_FAILURE_CODE, "General failure"},
    {ERROR_HANDLE_EOF_CODE, "Reached the end of the file"},
    {ERROR_NEGATIVE_SEEK_CODE, "Negative seek"},
    {ERROR_DIRECTORY_CODE, "Not a directory name"},
    {ERROR_OBJECT_NOT_FOUND_CODE, "Object not found"},
};
}  // namespace

// An errno of 0 has no row either and yields 31, not success, so this is for use after a call has
// failed.
int FromErrno(int errnoValue)
{
    for (const auto& row : kErrnoCodes)
        if (row.errnoValue == errnoValue)
            return row.code;
    return ERROR_GEN_FAILURE_CODE;
}

// Call it directly after the failing call, since later library calls may overwrite errno.
int LastError()
{
    return FromErrno(errno);
}

std::string ErrorText(int code)
{
    // Several errno values can share a code: 112 comes from ENOSPC and EDQUOT and gets the ENOSPC
    // text. strerrordesc_np does not translate, so the text is the same in every locale.
    for (const auto& row : kErrnoCodes)
        if (row.code == code)
            return strerrordesc_np(row.errnoValue);
    for (const auto& row : kEngineTexts)
        if (row.code == code)
            return row.text;
    // A code in neither table still gets a text: 80 gives "Error 80".
    return "Error " + std::to_string(code);
}

}  // namespace platform::fs
