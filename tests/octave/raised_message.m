## SPDX-License-Identifier: MIT

## [MSG, ID] = raised_message (FN, NOUT, ARGS...): calls FN with ARGS and
## NOUT outputs and returns the message and the identifier of the error it
## raised; fails when FN returns normally.
function [msg, id] = raised_message (fn, nout, varargin)
  outputs = cell (1, nout);
  try
    if (nout == 0)
      fn (varargin{:});
    else
      [outputs{:}] = fn (varargin{:});
    endif
  catch err
    msg = err.message;
    id = err.identifier;
    return;
  end_try_catch
  error ("raised_message: %s returned without an error", func2str (fn));
endfunction
