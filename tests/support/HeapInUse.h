// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QtGlobal>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOVARA_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MOVARA_TEST_ASAN 1
#endif

#ifdef MOVARA_TEST_ASAN
#include <cstddef>
// The sanitizers' own count (sanitizer/allocator_interface.h, which not
// every compiler installs).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// The bytes this process holds from malloc now, whether from its heap or
// mapped: what a leak makes grow. (Resident memory would not do: the
// sanitizers keep freed memory aside for a while.)
inline qint64 heapBytesInUse()
{
#ifdef MOVARA_TEST_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}
