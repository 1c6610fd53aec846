// SPDX-License-Identifier: MIT
#include "redirection.h"

#include <sys/mman.h>

#include "file_io.h"
#include "path_identity.h"
#include "printer.h"

namespace pavok::command {
namespace {

// `path` leads to one of `files`, the printer file left out when `but_printer`: the
// printer only ever adds to its file, so output for the printer cannot spoil it.
bool LeadsToAny(const std::string& path, const std::vector<TouchedFile>& files, bool but_printer) {
  std::optional<PathIdentity> target = IdentityOf(path);
  if (!target) return false;
  for (const TouchedFile& file : files) {
    if (but_printer && file.printer) continue;
    if (IdentityOf(file.path) == target) return true;
  }
  return false;
}

}  // namespace

Redirection Redirection::Open(const ParsedLine& parsed, const std::vector<TouchedFile>& files) {
  if (parsed.redirect == RedirectMode::kNone) {
    Redirection standard;
    standard.output_ = CommandOutput::Standard();
    return standard;
  }
  switch (DeviceOf(parsed.redirect_target)) {
    case Device::kNull: {
      Redirection nowhere;
      nowhere.output_ = CommandOutput::Discard();
      return nowhere;
    }
    case Device::kPrinter: return ToPrinter(files);
    case Device::kFile: break;
  }
  return ToFile(parsed.redirect_target, parsed.redirect == RedirectMode::kAppend, files);
}

bool Redirection::Finish() const { return !spool_ || SpoolText(output_->Fd()); }

Redirection Redirection::Refused(std::string why) {
  Redirection refused;
  refused.refusal_ = std::move(why);
  return refused;
}

// Emptying the file first, or writing the message over the copy, would lose what
// the command reads or writes.
Redirection Redirection::ToFile(const std::string& target, bool append, const std::vector<TouchedFile>& files) {
  if (LeadsToAny(target, files, /*but_printer=*/false)) {
    return Refused("Redirection would overwrite " + target);
  }
  OutputFile out = OpenOutput(target, append);
  if (out.error == OutputError::kNotAFile) return Refused("Not a file - " + target);
  if (!out.fd.Valid()) return Refused("File creation error - " + target);
  Redirection file;
  file.output_ = CommandOutput::ToFile(std::move(out.fd));
  return file;
}

Redirection Redirection::ToPrinter(const std::vector<TouchedFile>& files) {
  Redirection printer;
  if (std::optional<std::string> printer_file = PrinterFile()) {
    if (LeadsToAny(*printer_file, files, /*but_printer=*/true)) {
      return Refused("Redirection would overwrite PRN");
    }
    OutputFile out = OpenOutput(*printer_file, /*append=*/true);
    if (!out.fd.Valid()) return Refused(kPrinterFault);
    printer.output_ = CommandOutput::ToFile(std::move(out.fd));
    return printer;
  }
  // Kept aside, not in a named file, until lp takes it all.
  UniqueFd kept(::memfd_create("pavokcmd-printout", MFD_CLOEXEC));
  if (!kept.Valid()) return Refused(kPrinterFault);
  printer.output_ = CommandOutput::ToFile(std::move(kept));
  printer.spool_ = true;
  return printer;
}

}  // namespace pavok::command
