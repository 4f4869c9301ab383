## SPDX-License-Identifier: MIT

## octave_writer(): the block inside Octave against Octave's own fprintf.
## Records 250,001 rows of the built-in signal on 8 channels ([0 10] with
## Ts 4e-5) with vornalek_sim, once per format; the writer's time is the
## run's time minus that of the same run with a two-row window. Octave's
## time is fprintf(fid, [repmat(fmt, 1, 8) "\n"], M.') of the same matrix,
## read back from the data file. Prints the median of `repeats` runs each,
## in ns per value, and the ratio.
##
## octave --no-gui -q --eval "addpath('build/octave'); addpath('bench'); octave_writer()"
function octave_writer(repeats)
  if (nargin < 1)
    repeats = 3;
  endif
  opts = struct("StopTime", 10);
  ts = 4e-5;
  channels = 8;
  folder = tempname();
  mkdir(folder);
  cleanup = onCleanup(@() remove_folder(folder));
  cases = {"%.17g ", 1; "%g ", 1; "%10.4f", 1; "%e ", 1; "%d ", 7};
  printf("%-8s %14s %14s %8s\n", "format", "block ns/value", "Octave ns/value", "ratio");
  for k = 1:rows(cases)
    fmt = cases{k, 1};
    type = cases{k, 2};
    data = fullfile(folder, "rec.txt");
    small = fullfile(folder, "small.txt");
    full_times = zeros(1, repeats);
    small_times = zeros(1, repeats);
    for r = 1:repeats
      tic();
      msg = vornalek_sim(opts, channels, [0 10], ts, data, fmt, type);
      full_times(r) = toc();
      if (! isempty(msg))
        error("octave_writer: %s", msg);
      endif
      tic();
      vornalek_sim(opts, channels, [0 ts], ts, small, fmt, type);
      small_times(r) = toc();
    endfor
    M = read_recording(data, channels);
    values = numel(M);
    octave_times = zeros(1, repeats);
    out = fullfile(folder, "octave.txt");
    for r = 1:repeats
      tic();
      fid = fopen(out, "w");
      fprintf(fid, [repmat(fmt, 1, channels) "\n"], M.');
      fclose(fid);
      octave_times(r) = toc();
    endfor
    block = (median(full_times) - median(small_times)) / values * 1e9;
    octave = median(octave_times) / values * 1e9;
    printf("%-8s %14.1f %14.1f %8.2f\n", ["'" fmt "'"], block, octave, octave / block);
  endfor
endfunction

function M = read_recording(name, channels)
  fid = fopen(name, "r");
  M = fscanf(fid, "%f", [channels, Inf]).';
  fclose(fid);
endfunction

function remove_folder(folder)
  confirm_recursive_rmdir(false, "local");
  rmdir(folder, "s");
endfunction
