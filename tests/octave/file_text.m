## SPDX-License-Identifier: MIT

## TEXT = file_text (NAME): the bytes of file NAME as a char row; fails when
## the file cannot be opened.
function text = file_text (name)
  [fid, msg] = fopen (name, "r");
  if (fid < 0)
    error ("file_text: cannot open %s: %s", name, msg);
  endif
  text = char (fread (fid, Inf, "uint8=>uint8")');
  fclose (fid);
  if (isempty (text))
    text = "";
  endif
endfunction
