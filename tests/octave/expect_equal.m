## SPDX-License-Identifier: MIT

## expect_equal (OBSERVED, EXPECTED, LABEL): fails with LABEL and both values
## unless OBSERVED and EXPECTED are equal in class, size and every element.
function expect_equal (observed, expected, label)
  if (! (strcmp (class (observed), class (expected)) && isequal (observed, expected)))
    error ("%s:\n  observed: %s\n  expected: %s", label, show (observed), show (expected));
  endif
endfunction

function text = show (value)
  if (ischar (value))
    text = ["'" strrep(value, "\n", '\n') "'"];
  else
    text = sprintf ("%s %s [%s]", class (value), mat2str (size (value)),
                    strtrim (sprintf ("%.17g ", value)));
  endif
endfunction
