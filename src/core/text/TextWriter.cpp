#include "TextWriter.h"

#include "Numbers.h"

void TextWriter::integer(std::int64_t v)
{
    line(num::formatInt(v));
}

void TextWriter::real(double v)
{
    line(num::formatReal(v));
}
