// Excel_Quillmark.exe: the workbook writer that the design tool starts for
// an Excel export. It reads the export's data file and writes the workbook
// from the built-in model of the template "ExcelTemplate.xls".
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/excel_writer/data_file.h"
#include "tools/excel_writer/workbook_layout.h"
#include "tools/excel_writer/xlsx_output.h"

namespace {

// kUsage prints these same numbers, so a change here has to be made there too.
enum ExitCode {
  kWritten = 0,
  kWrongArguments = 2,
  kDataFileError = 3,
  kWorkbookError = 4,
};

const char kUsage[] =
    "usage: Excel_Quillmark.exe <data file> ExcelTemplate.xls <workbook>\n"
    "\n"
    "Writes the workbook of a design-document export from its data file (code\n"
    "page 932, TAB-separated SH, DT, CT and SC lines, each ending in CR LF).\n"
    "The workbook is written as <workbook> with the extension .xlsx (a name\n"
    "ending in .xls gets an \"x\"), first under a temporary name beside it, so a\n"
    "failed run leaves no broken workbook.\n"
    "\n"
    "exit codes:\n"
    "  0  the workbook was written\n"
    "  2  wrong arguments\n"
    "  3  the data file is wrong (its line number and the reason are printed)\n"
    "  4  the workbook could not be written\n";

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The comparison is case-sensitive: "a.xls" becomes "a.xlsx", "a" becomes "a.xlsx", and "a.XLS"
// becomes "a.XLS.xlsx".
std::string WorkbookPath(const std::string& arg) {
  if (EndsWith(arg, ".xlsx")) return arg;
  if (EndsWith(arg, ".xls")) return arg + "x";
  return arg + ".xlsx";
}

// A path without a slash comes back whole, and one that ends in a slash gives an empty name.
std::string NamePart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Binary mode keeps the CR LF pairs as they are in the file, which the strict line format depends
// on. An empty file reads as success with no bytes.
bool ReadAll(const char* path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  // The template argument is compared by its last path part alone and is not opened, since the
  // model is built in; "any/folder/ExcelTemplate.xls" passes.
  if (argc != 4 || NamePart(argv[2]) != xlsw::kTemplateFileName || argv[1][0] == '\0' || argv[3][0] == '\0') {
    fputs(kUsage, stderr);
    return kWrongArguments;
  }
  const char* dataPath = argv[1];
  std::string bytes;
  if (!ReadAll(dataPath, bytes)) {
    fprintf(stderr, "%s: %s\n", dataPath, strerror(errno));
    return kDataFileError;
  }
  xlsw::DataFile data;
  xlsw::DataError error;
  if (!xlsw::ReadDataFile(bytes, data, error)) {
    fprintf(stderr, "%s:%d: %s\n", dataPath, error.line, error.reason.c_str());
    return kDataFileError;
  }
  // Layout follows a template pointer in each sheet, so it may run only after ReadDataFile has
  // returned true.
  xlsw::WorkbookOut book = xlsw::LayOut(data);

  // Written beside its final place, then renamed over it.
  const std::string target = WorkbookPath(argv[3]);
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  // The temporary file shares the target's folder because rename() cannot move a file between file
  // systems. For "out/a.xls" the pattern is "out/.~a.xlsx.XXXXXX". mkstemp() needs the six X at
  // the end and overwrites them in place, hence the writable, zero-terminated copy.
  std::string temp = folder + ".~" + NamePart(target) + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    fprintf(stderr, "%s: %s\n", target.c_str(), strerror(errno));
    return kWorkbookError;
  }
  // Only the name is needed, as the writer opens the file by its path; the empty file left behind
  // keeps that name reserved.
  close(fd);
  temp = name.data();
  std::string why;
  if (!xlsw::WriteXlsx(book, temp, why)) {
    unlink(temp.c_str());
    fprintf(stderr, "%s: %s\n", target.c_str(), why.c_str());
    return kWorkbookError;
  }
  // A new file's usual mode, not the temporary file's 0600.
  mode_t mask = umask(0);
  // umask() can only be read by setting it, so the old value is put back at once.
  umask(mask);
  // The mode is set before the rename so that the workbook never shows under its final name with
  // mode 0600. With a mask of 022 the result is 0644.
  if (chmod(temp.c_str(), 0666 & ~mask) != 0 || rename(temp.c_str(), target.c_str()) != 0) {
    // The message comes before unlink(), which could change errno.
    fprintf(stderr, "%s: %s\n", target.c_str(), strerror(errno));
    unlink(temp.c_str());
    return kWorkbookError;
  }
  return kWritten;
}
