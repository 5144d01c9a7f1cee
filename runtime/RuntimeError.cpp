/*
 * Gives an error code its Chinese text, which the exception carries as its what().
 */
#include "runtime/RuntimeError.h"

namespace runtime {

std::string errorText(ErrorCode code)
{
    switch (code) {
    case ErrorCode::TypeMismatch:
        return "类型不匹配";
    case ErrorCode::Overflow:
        return "溢出";
    case ErrorCode::SubscriptOutOfRange:
        return "下标越界";
    }
    // Reached only by a value outside the enumerators.
    return "运行时错误";
}

RuntimeError::RuntimeError(ErrorCode code) : std::runtime_error(errorText(code)), code_(code) {}

} // namespace runtime
