// SPDX-License-Identifier: MIT
// The block's cost per sample in an Xcos diagram, against Xcos's own sinks
// in the same diagram and against Scilab's mfprintf of the same values.
// One diagram: TIME_f times a gain [1; ...; 8] (8 channels) into a sink,
// 200,000 events (Ts 1e-3 over [0 200)). The sinks: VORNALEK (its own
// clock), TOWS_c (to the workspace) and WRITEC_f (a binary file) on a
// SampleCLK of the same period; the baseline is the same diagram with
// TRASH_f, which does nothing with its input. A sink's cost per sample is
// its run's time minus the baseline's, over the events (the run's whole
// time per sample is printed too). mfprintf writes
// the same 200,000 x 8 values through the same format, timed alone.
// Prints the median of `repeats` runs each.
//
// scilab-cli -nb -quit -e "toolbox = 'build/xcos'; repeats = 5; exec('bench/xcos_sinks.sce', -1);"
exec(toolbox + "/loader.sce", -1);
loadXcosLibs(); loadScicos();
funcprot(0);
if ~isdef("repeats") then
    repeats = 3;
end
cd(TMPDIR);
channels = 8;
ts = 1e-3;
events = 200000;
tf = events * ts - ts / 2;   // the last event at (events - 1) * ts

// The diagram: source -> sink, with a clock for a sink that takes one.
function scs_m = sink_diagram(sink, clocked)
    scs_m = scicos_diagram();
    scs_m.props.tf = tf;
    scs_m.objs(1) = TIME_f("define");
    gain = GAINBLK_f("define");
    gain.graphics.exprs = "(1:" + string(channels) + ")''";
    scs_m.objs(2) = gain;
    scs_m.objs(3) = sink;
    scs_m.objs(4) = scicos_link(from = [1 1 0], to = [2 1 1], ct = [1 1]);
    scs_m.objs(5) = scicos_link(from = [2 1 0], to = [3 1 1], ct = [1 1]);
    scs_m.objs(1).graphics.pout = 4;
    scs_m.objs(2).graphics.pin = 4;
    scs_m.objs(2).graphics.pout = 5;
    scs_m.objs(3).graphics.pin = 5;
    if clocked then
        clock = SampleCLK("define");
        clock.graphics.exprs = [string(ts); "0"];
        clock.model.rpar = [ts; 0];
        clock.graphics.peout = 7;
        scs_m.objs(6) = clock;
        scs_m.objs(7) = scicos_link(from = [6 1 0], to = [3 1 1], ct = [5 -1]);
        scs_m.objs(3).graphics.pein = 7;
    end
endfunction

function t = run_time(scs_m)
    times = zeros(1, repeats);
    for r = 1:repeats
        tic();
        Info = scicos_simulate(scs_m, list(), "nw");
        times(r) = toc();
    end
    t = median(times);
endfunction

trash = TRASH_f("define");
trash.model.in = channels;
baseline = run_time(sink_diagram(trash, %t));

tows = TOWS_c("define");
tows.graphics.exprs = [string(events); "A"; "0"];
tows.model.in = channels;
tows.model.ipar = [events; 1; ascii("A")];
writec = WRITEC_f("define");
writec.graphics.exprs = [string(channels); TMPDIR + "/writec.bin"; "d"; "1000"; "0"];
formats = ["%.17g ", "%g "];

mprintf("%d events of %d channels; the baseline (TRASH_f) %.3f s\n", events, channels, baseline);
mprintf("%-22s %14s %18s %14s\n", "sink", "run us/sample", "minus TRASH_f us", "ns/value");
// A diagram's time: the whole run per sample, then the sink's own share.
function report(name, seconds)
    mprintf("%-22s %14.3f %18.3f %14.1f\n", name, seconds / events * 1e6, ..
            (seconds - baseline) / events * 1e6, (seconds - baseline) / (events * channels) * 1e9);
endfunction
// mfprintf alone, no simulation.
function report_alone(name, seconds)
    mprintf("%-22s %14s %18.3f %14.1f\n", name, "-", seconds / events * 1e6, ..
            seconds / (events * channels) * 1e9);
endfunction
for f = formats
    rec = VORNALEK("define");
    rec.graphics.exprs = [string(channels); "[0 " + string(tf) + "]"; string(ts); ..
                          """rec.txt"""; """" + f + """"; "1"];
    report("VORNALEK """ + f + """", run_time(sink_diagram(rec, %f)));
end
report("TOWS_c", run_time(sink_diagram(tows, %t)));
report("WRITEC_f (doubles)", run_time(sink_diagram(writec, %t)));

// mfprintf of the same values, read back from the block's data file.
values = evstr(mgetl("rec.txt"));
for f = formats
    times = zeros(1, repeats);
    line = strcat(emptystr(1, channels) + f, "") + "\n";
    for r = 1:repeats
        tic();
        fd = mopen(TMPDIR + "/mfprintf.txt", "wt");
        mfprintf(fd, line, values);
        mclose(fd);
        times(r) = toc();
    end
    report_alone("mfprintf """ + f + """", median(times));
end
// Ends Scilab here (tests/xcos/run_suite.sh says why).
unix("kill -KILL " + string(getpid()));
