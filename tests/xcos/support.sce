// SPDX-License-Identifier: MIT
// Shared machinery of the Xcos suites: the toolbox loaded, diagrams built
// by script, checks of data files byte for byte, and the test bench run on
// the same parameters. The suite runs in Scilab's own temporary folder
// (TMPDIR, one per process, removed when Scilab ends).
// Given by run_suite.sh: toolbox (build/xcos), bench (vornalek-sim),
// suite_dir and verdict_file.
exec(toolbox + "/loader.sce", -1);
loadXcosLibs(); loadScicos();
cd(TMPDIR);
funcprot(0);
nl = ascii(10);
global xcos_failures;
xcos_failures = 0;

function xcos_fail(what)
    global xcos_failures;
    mfprintf(0, "FAIL: %s\n", what);
    xcos_failures = xcos_failures + 1;
endfunction

// The bytes of a file as a text (lines joined by "\n", the last one ended).
function t = file_text(path)
    if isfile(path) then
        info = fileinfo(path);
        t = "";
        if info(1) > 0 then
            fd = mopen(path, "rb");
            t = ascii(mget(info(1), "uc", fd));
            mclose(fd);
        end
    else
        t = "<no file " + path + ">";
    end
endfunction

function xcos_expect_text(path, expected, what)
    got = file_text(path);
    if got <> expected then
        xcos_fail(what + ": " + path + " holds [" + got + "], expected [" + expected + "]");
    end
endfunction

// A diagram of final time tf: objs, the blocks; links, rows
// [from_block from_port to_block to_port], regular links.
function scs_m = xcos_diagram(tf, objs, links)
    scs_m = scicos_diagram();
    scs_m.props.tf = tf;
    for k = 1:size(objs)
        scs_m.objs(k) = objs(k);
    end
    n = size(objs);
    for l = 1:size(links, 1)
        f = links(l, :);
        scs_m.objs(n + l) = scicos_link(from = [f(1) f(2) 0], to = [f(3) f(4) 1], ct = [1 1]);
        pout = scs_m.objs(f(1)).graphics.pout; pout(f(2)) = n + l;
        scs_m.objs(f(1)).graphics.pout = pout;
        pin = scs_m.objs(f(3)).graphics.pin; pin(f(4)) = n + l;
        scs_m.objs(f(3)).graphics.pin = pin;
    end
endfunction

// A VORNALEK block with these six expressions.
function b = recorder(exprs)
    b = VORNALEK("define");
    b.graphics.exprs = exprs(:);
endfunction

// A splitter of one signal to n inputs.
function b = splitter(n)
    b = SPLIT_f("define");
    b.model.out = -ones(n, 1);
    b.graphics.pout = zeros(n, 1);
endfunction

// A multiplexer of n scalar signals.
function b = mux(n)
    b = MUX("define");
    b.graphics.exprs = string(n);
    b.model.in = -(1:n)';
    b.model.out = 0;
    b.model.ipar = n;
    b.graphics.pin = zeros(n, 1);
endfunction

function b = constant(expression)
    b = CONST_m("define");
    b.graphics.exprs = expression;
endfunction

// Runs a diagram; the message it ends with ("" when none).
function message = simulate(scs_m)
    message = "";
    try
        Info = scicos_simulate(scs_m, list(), "nw");
    catch
        message = strcat(lasterror(), ascii(10));
    end
endfunction

// The times at which scicos ran the blocks, from a recording of
// [time, 1] ("%.17g " each): the rows whose second value is 1.
function t = delivered_times(path)
    rows = evstr(mgetl(path));
    t = rows(rows(:, 2) == 1, 1);
endfunction

// Runs the bench on these six literals (as typed in the host's dialog) with
// the given hit times and input rows [t, u0, ...]; its status and output.
function [status, out] = bench_run(literals, times, values)
    fd = mopen("times.txt", "wt");
    mfprintf(fd, "%.17g\n", times);
    mclose(fd);
    fd = mopen("input.csv", "wt");
    for r = 1:size(values, 1)
        mfprintf(fd, "%s\n", strcat(msprintf("%.17g\n", values(r, :)'), ","));
    end
    mclose(fd);
    command = """" + bench + """ run --quiet --times times.txt --input input.csv -- " + ..
        strcat("''" + strsubst(literals, "''", "''\''''") + "''", " ");
    [out, status] = unix_g(command + " 2>&1");
    out = strcat(out, ascii(10));
endfunction

// Writes the verdict for run_suite.sh and ends this Scilab at once.
function xcos_verdict(text)
    fd = mopen(verdict_file, "wt");
    mfprintf(fd, "%s\n", text);
    mclose(fd);
    unix("kill -KILL " + string(getpid()));
endfunction

function xcos_finish()
    global xcos_failures;
    if xcos_failures > 0 then
        xcos_verdict(string(xcos_failures) + " check(s) failed");
    end
    xcos_verdict("passed");
endfunction
