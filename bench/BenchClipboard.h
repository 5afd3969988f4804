#pragma once
// solvar-bench clipboard N: times the reading of three clipboard documents as
// the registration tab's "Вставити" reads them: a document of one application
// padded to the size limit with N unknown empty elements, and documents whose
// document element carries N attributes, at the start and after 1,000 fields.
// Prints "<document>\t<bytes>\t<ms>\t<outcome>" a line; the attribute
// documents are refused before they are parsed, so their time stays small
// whatever N is.

int benchClipboard(int count);
