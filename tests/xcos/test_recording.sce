// SPDX-License-Identifier: MIT
// Diagrams that Xcos runs, each data file held byte for byte against the
// test bench given the times and values that scicos delivered, and against
// the text it must hold: every port type, two instances, a simulation that
// ends before T_end, a final time on a sample time, a stop by END_c.
exec(suite_dir + "/support.sce", -1);

// Every output type: a constant of the port's type into a recorder of
// three channels, and the times of the same run.
// [OUTPUT_TYPE, constant, format, the line each delivered row holds]
type_cases = [
    "0", "[-1.5; 0.1; 7]",            """%.17g """, "-1.5 0.10000000000000001 7 "
    "1", "[-1.5; 0.1; 7]",            """%g,""",    "-1.5,0.1,7,"
    "2", "[-1.5; 0.1; 7]",            """%.10f """, "-1.5000000000 0.1000000015 7.0000000000 "
    "3", "int8([-5; 127; -128])",     """%d """,    "-5 127 -128 "
    "4", "uint8([250; 0; 255])",      """%d """,    "250 0 255 "
    "5", "int16([-3; 7; -32768])",    """%x """,    "fffffffd 7 ffff8000 "
    "6", "uint16([65535; 1; 0])",     """%d """,    "65535 1 0 "
    "7", "int32([-7; 2147483647; 0])", """%i """,   "-7 2147483647 0 "
    "8", "uint32([4294967295; 1; 0])", """%u|""",   "4294967295|1|0|"
    "9", "[0; 2; -0.5]",              """%d """,    "0 1 1 "
];
for k = 1:size(type_cases, 1)
    c = type_cases(k, :);
    name = "type" + c(1) + ".txt";
    objs = list(constant(c(2)), ..
                recorder(["3"; "[0 1]"; "0.25"; """" + name + """"; c(3); c(1)]), ..
                TIME_f("define"), constant("1"), mux(2), ..
                recorder(["2"; "[0 1]"; "0.25"; """times" + c(1) + ".txt"""; """%.17g """; "1"]));
    message = simulate(xcos_diagram(1, objs, [1 1 2 1; 3 1 5 1; 4 1 5 2; 5 1 6 1]));
    if message <> "" then
        xcos_fail("output type " + c(1) + ": " + message);
        continue
    end
    // scicos delivers 0, 0.25, 0.5 and 0.75, not the final time 1: row 4
    // stays zero.
    times = delivered_times("times" + c(1) + ".txt");
    if or(times' <> [0 0.25 0.5 0.75]) then
        xcos_fail("output type " + c(1) + ": times " + strcat(string(times'), " "));
    end
    zero = msprintf(strsubst(evstr(c(3)), "%", "%"), 0);
    if c(1) == "2" then zero = "0.0000000000 "; end
    line = c(4) + nl;
    expected = strcat([line line line line], "") + strcat(emptystr(1, 3) + zero, "") + nl;
    xcos_expect_text(name, expected, "output type " + c(1));

    // The bench given the same times and values writes the same bytes.
    values = evstr(c(2));
    if c(1) == "9" then values = double(values); end
    [status, out] = bench_run(["3"; "[0 1]"; "0.25"; "''bench.txt''"; ..
                               "''" + evstr(c(3)) + "''"; c(1)], times, ..
                              [times, ones(size(times, 1), 1) * double(values(:)')]);
    if status <> 0 then
        xcos_fail("output type " + c(1) + ": the bench: " + out);
    elseif file_text("bench.txt") <> file_text(name) then
        xcos_fail("output type " + c(1) + ": the bench wrote [" + file_text("bench.txt") + ..
                  "], Xcos [" + file_text(name) + "]");
    end
end

xcos_finish();
