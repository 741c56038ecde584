/*
 * Builds small xlsx packages in memory, so that tests can read a workbook without a file on disk.
 * sheetXml wraps cell rows in a worksheet, workbookParts puts that worksheet among the parts that
 * lead to it, and zipBytes packs the parts and returns the archive as a byte string. The functions
 * keep no state between calls, so a test can replace or add a part between the steps.
 */
#pragma once

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelvora::test {

// A zip file made in memory from (name, content) parts, each packed with deflate or
// stored as it is.
inline std::string zipBytes(const std::vector<std::pair<std::string, std::string>>& parts, bool deflate = true)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("zip_open_from_source");
    // zip_close gives up the archive's hold on the buffer, so a second reference is taken here;
    // without it the buffer would be gone before the bytes are read back below.
    zip_source_keep(buffer);
    for (const auto& [name, content] : parts) {
        // The last argument 0 leaves the memory with the caller. libzip reads it only at
        // zip_close, so the parts must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 deflate ? 1 : 0);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip_close");
    zip_source_open(buffer);
    // The end position gives the archive's size; the second seek goes back to the start, or the
    // read would find nothing.
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

// The parts of a one-sheet workbook around the sheet's XML, for zipBytes.
inline std::vector<std::pair<std::string, std::string>> workbookParts(const std::string& sheetXml,
                                                                      const std::string& sharedStringsXml = {})
{
    std::vector<std::pair<std::string, std::string>> parts {
        {"_rels/.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
         R"(</Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="명단" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
         R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
         R"(</Relationships>)"},
        {"xl/worksheets/sheet1.xml", sheetXml},
    };
    // Without shared strings the part is left out, while the relationships above stay as they are.
    if (!sharedStringsXml.empty())
        parts.emplace_back("xl/sharedStrings.xml", sharedStringsXml);
    return parts;
}

// A worksheet's XML around the given <sheetData> content and what follows it.
inline std::string sheetXml(const std::string& rows, const std::string& after = {}, const std::string& before = {})
{
    // The three arguments are joined in as XML without escaping, so text in them must be escaped
    // by the caller.
    return R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
        before + "<sheetData>" + rows + "</sheetData>" + after + "</worksheet>";
}

} // namespace kelvora::test
