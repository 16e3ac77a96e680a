#pragma once

#include <optional>
#include <string>

namespace vurna::shell::gtk {

// Names the print job that WebKit makes next, which without a name of ours (or with an empty one)
// is "<program> job #<n>", counted from 1 in every run.
void name_next_print_job(std::string name);

// The name given for the next job, once: what the program's gtk_print_job_new uses.
std::optional<std::string> take_next_print_job_name();

} // namespace vurna::shell::gtk
