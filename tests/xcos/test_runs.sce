// SPDX-License-Identifier: MIT
// How a simulation in Xcos runs the block and what its data file holds:
// scicos''s event times, the final time not delivered, a simulation that
// ends before T_end, a stop by END_c, two instances, a data file that
// cannot be written, a failing neighbour, 10^6 rows.
exec(suite_dir + "/support.sce", -1);

// A recorder of the time at Ts 0.1 over [0 1], and the bench on its default
// grid: scicos's events fall on the doubles nearest k/10, the bench's on
// k * 0.1; neither delivers an event that Xcos does not reach.
objs = list(TIME_f("define"), recorder(["1"; "[0 1]"; "0.1"; """grid.txt"""; """%.17g """; "1"]));
message = simulate(xcos_diagram(1, objs, [1 1 2 1]));
xcos_expect_text("grid.txt", strcat(["0 " "0.10000000000000001 " "0.20000000000000001 " ..
    "0.29999999999999999 " "0.40000000000000002 " "0.5 " "0.59999999999999998 " ..
    "0.69999999999999996 " "0.80000000000000004 " "0.90000000000000002 " "0 "] + nl, ""), ..
    "scicos''s event times (" + message + ")");
// The bench fed the time itself: input rows t,t at its hits k * 0.1.
fd = mopen("grid.csv", "wt");
mfprintf(fd, "%.17g,%.17g\n", ((0:10) * 0.1)', ((0:10) * 0.1)');
mclose(fd);
[out, status] = unix_g("""" + bench + """ run --quiet --input grid.csv 1 ''[0 1]'' 0.1 ""''bench_grid.txt''"" ""''%.17g ''"" 1");
xcos_expect_text("bench_grid.txt", strcat(["0 " "0.10000000000000001 " "0.20000000000000001 " ..
    "0.30000000000000004 " "0.40000000000000002 " "0.5 " "0.60000000000000009 " ..
    "0.70000000000000007 " "0.80000000000000004 " "0.90000000000000002 " "1 "] + nl, ""), ..
    "the bench''s grid");

// Runs the diagram [time, 1] -> recorder; its data file against the bench
// given the times that scicos delivered. exprs: the recorder's last four
// expressions after the channel count, literals: the bench's.
function check_against_bench(what, tf, extra, exprs, literals, expected)
    objs = list(TIME_f("define"), constant("1"), mux(2), ..
                recorder(["2"; exprs(1); exprs(2); """run.txt"""; """%.17g """; "1"]));
    links = [1 1 3 1; 2 1 3 2; 3 1 4 1];
    for k = 1:size(extra)
        objs($ + 1) = extra(k);
    end
    message = simulate(xcos_diagram(tf, objs, links));
    if message <> "" then
        xcos_fail(what + ": " + message);
        return
    end
    xcos_expect_text("run.txt", expected, what);
    times = delivered_times("run.txt");
    [status, out] = bench_run(["2"; literals(1); literals(2); "''bench.txt''"; "''%.17g ''"; "1"], ..
                              times, [times, times, ones(times)]);
    if status <> 0 | file_text("bench.txt") <> file_text("run.txt") then
        xcos_fail(what + ": the bench (" + out + ") wrote [" + file_text("bench.txt") + "]");
    end
endfunction

// Ends before T_end: the rows after 0.6 stay zero, as in the host.
check_against_bench("final time 0.6", 0.6, list(), ["[0 1]"; "0.25"], ["[0 1]"; "0.25"], ..
    strcat(["0 1 " "0.25 1 " "0.5 1 " "0 0 " "0 0 "] + nl, ""));
// The final time on a sample time: the event at t = 1 is not delivered.
check_against_bench("final time 1", 1, list(), ["[0 1]"; "0.25"], ["[0 1]"; "0.25"], ..
    strcat(["0 1 " "0.25 1 " "0.5 1 " "0.75 1 " "0 0 "] + nl, ""));
// A window that starts after 0: the events before it store nothing.
check_against_bench("window [0.5 1]", 2, list(), ["[0.5 1]"; "0.25"], ["[0.5 1]"; "0.25"], ..
    strcat(["0.5 1 " "0.75 1 " "1 1 "] + nl, ""));
// A stop by ENDBLK (END_c inside) at 0.5, final time 10: the events before
// the stop, then 107.
stop = ENDBLK("define");
for k = 1:size(stop.model.rpar.objs)
    if typeof(stop.model.rpar.objs(k)) == "Block" then
        if stop.model.rpar.objs(k).gui == "END_c" then
            stop.model.rpar.objs(k).graphics.exprs = "0.5";
        end
    end
end
check_against_bench("ENDBLK at 0.5", 10, list(stop), ["[0 1]"; "0.25"], ["[0 1]"; "0.25"], ..
    strcat(["0 1 " "0.25 1 " "0 0 " "0 0 " "0 0 "] + nl, ""));

// Two instances in one diagram, each with its own record and its own file.
objs = list(TIME_f("define"), splitter(2), ..
            recorder(["1"; "[0 1]"; "0.5"; """one.txt"""; """%g;"""; "1"]), ..
            recorder(["1"; "[0.25 0.75]"; "0.25"; """two.txt"""; """<%.2f>"""; "1"]));
message = simulate(xcos_diagram(2, objs, [1 1 2 1; 2 1 3 1; 2 2 4 1]));
xcos_expect_text("one.txt", "0;" + nl + "0.5;" + nl + "1;" + nl, "two instances, one (" + message + ")");
xcos_expect_text("two.txt", "<0.25>" + nl + "<0.50>" + nl + "<0.75>" + nl, "two instances, two");

// A data file that cannot be written: the checks before a run refuse it,
// so the simulation stops at its initialisation with their text, and the
// other instance, which recorded nothing, writes its rows of zeros.
objs = list(TIME_f("define"), splitter(2), ..
            recorder(["1"; "[0 1]"; "0.5"; """no/such/folder.txt"""; """%g """; "1"]), ..
            recorder(["1"; "[0 1]"; "0.5"; """kept.txt"""; """%g """; "1"]));
message = simulate(xcos_diagram(2, objs, [1 1 2 1; 2 1 3 1; 2 2 4 1]));
if message <> "Initialization problem:" + nl + ..
              "cannot write the data file no/such/folder.txt: No such file or directory" then
    xcos_fail("unwritable data file: [" + message + "]");
end
xcos_expect_text("kept.txt", "0 " + nl + "0 " + nl + "0 " + nl, "beside an unwritable data file");

// Texts as the host's arrays: a name of UTF-8 bytes beyond ASCII names its
// file whole, a format of 15 characters and more reaches the block whole;
// an empty name, which the checks before a run leave alone here, opens
// nothing: the simulation ends with the block's own message, after the
// other instance wrote its file.
objs = list(TIME_f("define"), splitter(2), ..
            recorder(["1"; "[0 1]"; "0.5"; """données_été.txt"""; """t=%.3f seconds;"""; "1"]), ..
            recorder(["1"; "[0 1]"; "0.5"; """"""; """%g """; "1"]));
message = simulate(xcos_diagram(2, objs, [1 1 2 1; 2 1 3 1; 2 2 4 1]));
if message <> "End problem: " + nl + "Could not open the data file" then
    xcos_fail("an empty data file name: [" + message + "]");
end
xcos_expect_text("données_été.txt", "t=0.000 seconds;" + nl + "t=0.500 seconds;" + nl + ..
                 "t=1.000 seconds;" + nl, "texts beyond ASCII and 15 characters");

// A neighbour that fails at initialisation: the simulation stops with its
// text and the block still writes what it recorded (here: nothing, zeros).
objs = list(TIME_f("define"), splitter(2), ..
            recorder(["1"; "[0 1]"; "0.5"; """early.txt"""; """%g """; "1"]), ..
            recorder(["1"; "[0 268435455]"; "1"; """huge.txt"""; """%g """; "1"]));
message = simulate(xcos_diagram(2, objs, [1 1 2 1; 2 1 3 1; 2 2 4 1]));
if message <> "Initialization problem:" + nl + "Error in mdlStart : could not allocate memory" then
    xcos_fail("failing neighbour: [" + message + "]");
end
xcos_expect_text("early.txt", "0 " + nl + "0 " + nl + "0 " + nl, "beside a failing neighbour");

// 10^6 rows, through the parallel writer (4 MiB of text or more): scicos's
// events for a whole-number period are the whole numbers.
objs = list(TIME_f("define"), recorder(["1"; "[0 999999]"; "1"; """large.txt"""; """%.17g """; "1"]));
message = simulate(xcos_diagram(1000000, objs, [1 1 2 1]));
info = fileinfo("large.txt");
if message <> "" | info == [] then
    xcos_fail("10^6 rows: " + message);
elseif info(1) < 4 * 2^20 then
    xcos_fail("10^6 rows: " + string(info(1)) + " bytes, below the parallel writer''s 4 MiB");
elseif file_text("large.txt") <> strcat(string(0:999999) + " " + nl, "") then
    xcos_fail("10^6 rows: large.txt is not the rows 0 to 999999");
end
xcos_finish();
