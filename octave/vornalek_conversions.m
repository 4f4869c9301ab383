## SPDX-License-Identifier: MIT

## -*- texinfo -*-
## @deftypefn {} {@var{rules} =} vornalek_conversions ()
## The conversions a NUMBER_FORMAT may hold, one element of the struct array
## @var{rules} each, as the block's table of conversions lists them:
## @code{letter}; @code{floating}, true for a conversion of double and single
## data; @code{signed}, true for an integer conversion whose argument is
## signed; @code{base} of its digits; @code{upper}, true for upper-case
## digits, exponent and prefix; @code{character}, true for the conversion
## that writes its value as one byte. @code{vornalek_read} reads a data file's
## values by it.
## @seealso{vornalek_read}
## @end deftypefn

## The rows below are the block's table of conversions, in its order; a test
## of the build compares them with the table itself.
function rules = vornalek_conversions ()
  table = {
    ## letter, floating, signed, base, upper, character
    "d", false, true, 10, false, false
    "i", false, true, 10, false, false
    "u", false, false, 10, false, false
    "o", false, false, 8, false, false
    "x", false, false, 16, false, false
    "X", false, false, 16, true, false
    "c", false, false, 10, false, true
    "e", true, true, 10, false, false
    "E", true, true, 10, true, false
    "f", true, true, 10, false, false
    "F", true, true, 10, true, false
    "g", true, true, 10, false, false
    "G", true, true, 10, true, false
    "a", true, true, 16, false, false
    "A", true, true, 16, true, false
  };
  rules = cell2struct (table, {"letter", "floating", "signed", "base", "upper", "character"}, 2);
endfunction
