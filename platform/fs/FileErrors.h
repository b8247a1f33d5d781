// Error numbers of the file layer. The engine keeps the Windows system error numbering in its
// file objects (callers compare against these values), so every errno that the POSIX calls
// report is mapped to the matching Windows code here, once.
#pragma once
#include <string>

namespace platform::fs {

// Values of the Windows system error codes, as publicly documented.
enum FileError : int {
    ERROR_SUCCESS_CODE = 0,
    ERROR_FILE_NOT_FOUND_CODE = 2,
    ERROR_PATH_NOT_FOUND_CODE = 3,
    ERROR_TOO_MANY_OPEN_FILES_CODE = 4,
    ERROR_ACCESS_DENIED_CODE = 5,
    ERROR_INVALID_HANDLE_CODE = 6,
    ERROR_NOT_ENOUGH_MEMORY_CODE = 8,
    ERROR_INVALID_ACCESS_CODE = 12,
    ERROR_NO_MORE_FILES_CODE = 18,
    ERROR_WRITE_PROTECT_CODE = 19,
    ERROR_GEN_FAILURE_CODE = 31,
    ERROR_SHARING_VIOLATION_CODE = 32,
    ERROR_HANDLE_EOF_CODE = 38,
    ERROR_FILE_EXISTS_CODE = 80,
    ERROR_INVALID_PARAMETER_CODE = 87,
    ERROR_DISK_FULL_CODE = 112,
    ERROR_NEGATIVE_SEEK_CODE = 131,
    ERROR_DIR_NOT_EMPTY_CODE = 145,
    ERROR_BUSY_CODE = 170,
    ERROR_ALREADY_EXISTS_CODE = 183,
    ERROR_FILENAME_EXCED_RANGE_CODE = 206,
    ERROR_FILE_TOO_LARGE_CODE = 223,
    ERROR_DIRECTORY_CODE = 267,
    ERROR_IO_DEVICE_CODE = 1117,
    ERROR_CANT_RESOLVE_FILENAME_CODE = 1921,
    ERROR_OBJECT_NOT_FOUND_CODE = 4312,
};

// The Windows code of an errno value (31, general failure, for one without a counterpart).
int FromErrno(int errnoValue);
// The Windows code of the calling thread's current errno.
int LastError();
// A readable text for a code that FromErrno produced.
std::string ErrorText(int code);

}  // namespace platform::fs
