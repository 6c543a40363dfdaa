/*
 * Keeps one list of function names and expands it three ways: into the members of a pointer table,
 * into the lookups made in lxw.cpp, and into forwarding templates that call through the table. The
 * library's header supplies types and signatures at compile time, while the addresses arrive at
 * run time. A call goes from a forwarder to functions() and on through a pointer, so load() has to
 * succeed first: until then the pointers are null, and the forwarders do not test them.
 */
#pragma once
// libxlsxwriter, loaded the first time a workbook is written rather than with the program:
// linked, it and the libraries it needs (libcrypto, minizip) would be loaded and relocated at
// every start, a tenth of the program's start-up, for a report the user may never print.
// The writer calls the library's functions as lxw::name(...), with the library's own names
// and types.

#include "core/base/result.h"

#include <xlsxwriter.h>

namespace spreadsheet::lxw {

// The library's functions the writer calls.
#define PODBOR_LXW_FUNCTIONS(X)                                                                                        \
    X(chart_add_series)                                                                                                \
    X(chart_axis_major_gridlines_set_line)                                                                             \
    X(chart_axis_set_major_unit)                                                                                       \
    X(chart_axis_set_max)                                                                                              \
    X(chart_axis_set_min)                                                                                              \
    X(chart_axis_set_name)                                                                                             \
    X(chart_axis_set_name_font)                                                                                        \
    X(chart_axis_set_num_font)                                                                                         \
    X(chart_legend_set_font)                                                                                           \
    X(chart_legend_set_position)                                                                                       \
    X(chart_series_set_categories)                                                                                     \
    X(chart_series_set_line)                                                                                           \
    X(chart_series_set_marker_fill)                                                                                    \
    X(chart_series_set_marker_line)                                                                                    \
    X(chart_series_set_marker_size)                                                                                    \
    X(chart_series_set_marker_type)                                                                                    \
    X(chart_series_set_name_range)                                                                                     \
    X(chart_series_set_values)                                                                                         \
    X(chart_title_set_name)                                                                                            \
    X(chart_title_set_name_font)                                                                                       \
    X(format_set_align)                                                                                                \
    X(format_set_bold)                                                                                                 \
    X(format_set_border)                                                                                               \
    X(format_set_font_name)                                                                                            \
    X(format_set_font_size)                                                                                            \
    X(format_set_num_format)                                                                                           \
    X(format_set_shrink)                                                                                               \
    X(format_set_text_wrap)                                                                                            \
    X(lxw_strerror)                                                                                                    \
    X(lxw_workbook_free)                                                                                               \
    X(workbook_add_chart)                                                                                              \
    X(workbook_add_format)                                                                                             \
    X(workbook_add_worksheet)                                                                                          \
    X(workbook_close)                                                                                                  \
    X(workbook_new_opt)                                                                                                \
    X(workbook_validate_sheet_name)                                                                                    \
    X(worksheet_center_horizontally)                                                                                   \
    X(worksheet_fit_to_pages)                                                                                          \
    X(worksheet_insert_chart_opt)                                                                                      \
    X(worksheet_insert_image_buffer_opt)                                                                               \
    X(worksheet_merge_range)                                                                                           \
    X(worksheet_print_area)                                                                                            \
    X(worksheet_set_column)                                                                                            \
    X(worksheet_set_default_row)                                                                                       \
    X(worksheet_set_footer_opt)                                                                                        \
    X(worksheet_set_h_pagebreaks)                                                                                      \
    X(worksheet_set_header_opt)                                                                                        \
    X(worksheet_set_landscape)                                                                                         \
    X(worksheet_set_margins)                                                                                           \
    X(worksheet_set_paper)                                                                                             \
    X(worksheet_set_portrait)                                                                                          \
    X(worksheet_set_row)                                                                                               \
    X(worksheet_write_blank)                                                                                           \
    X(worksheet_write_number)                                                                                          \
    X(worksheet_write_string)

// One function pointer for each listed name, null until filled. lxw.cpp fills a local table and
// copies it over the shared one after the last name has resolved, so a lookup that fails halfway
// leaves the shared table null throughout rather than partly usable. The pointers own nothing;
// they stay valid because the library they point into is kept loaded for the rest of the run.
struct Functions {
// The type is taken from the library's header, so a changed signature there carries over without
// an edit here. For workbook_close this gives decltype(&::workbook_close) workbook_close =
// nullptr. The leading :: is needed because the member has the same name as the function: it fixes
// the lookup on the global declaration. Inside decltype the function is named but not used, so no
// reference to its symbol reaches the linker.
#define PODBOR_LXW_POINTER(name) decltype(&::name) name = nullptr;
    // Each entry needs a declaration in xlsxwriter.h, or this expansion does not compile, and an
    // export in the library found at run time, or load() fails with that name in its reason. One
    // missing function therefore refuses the whole library, even for a workbook that would not
    // call it. The order of the list has no effect on calls, since members are reached by name.
    PODBOR_LXW_FUNCTIONS(PODBOR_LXW_POINTER)
#undef PODBOR_LXW_POINTER
};

// Loads the library once; a failure, with the system's reason, when it cannot be loaded or
// lacks a function.
core::Result<> load();

// The functions of the loaded library; only after load() succeeded.
const Functions& functions();

// Arguments are taken by value, which suits a C interface of numbers, pointers and small structs:
// a string literal arrives as a const char pointer. Their types are deduced before the real
// signature is seen, so a null pointer has to be passed as nullptr; a literal 0 would be deduced
// as int and not convert to a pointer. A braced list cannot be deduced either and needs a named
// type. The auto return type also covers functions that return void.
#define PODBOR_LXW_FORWARD(name)                                                                                       \
    template <class... Args>                                                                                           \
    auto name(Args... args)                                                                                            \
    {                                                                                                                  \
        return functions().name(args...);                                                                              \
    }
// Has to stand after the declaration of functions(), which the template bodies name without
// depending on their arguments, so it is looked up here and not at the call.
// lxw::workbook_close(book), for example, becomes functions().workbook_close(book). The forwarders
// share their names with the library's global functions but live in this namespace, so the two do
// not clash. Callers outside it must write lxw::, since the bare name finds the header's own
// declaration, which would need the library linked.
PODBOR_LXW_FUNCTIONS(PODBOR_LXW_FORWARD)
#undef PODBOR_LXW_FORWARD

} // namespace spreadsheet::lxw
