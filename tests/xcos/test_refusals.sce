// SPDX-License-Identifier: MIT
// Every refusal of the dialog parameters, with the block's own text: shown
// when the parameters are set (vornalek_xcos_check, behind the block's
// "set"), and stopping a simulation whose block holds them.
exec(suite_dir + "/support.sce", -1);

good = ["2"; "[0 1]"; "0.25"; """r.txt"""; """%g """; "1"];
// [parameter (1 to 6), its expression, the message]
refusals = [
    "1", """4""",              "Parameters must be real finite vectors"
    "1", "[]",                 "Parameters must be real finite vectors"
    "1", "%nan",               "Parameters must be real finite vectors"
    "1", "%inf",               "Parameters must be real finite vectors"
    "1", "1+%i",               "Parameters must be real finite vectors"
    "1", "sparse(2)",          "Parameters must be real finite vectors"
    "1", "%t",                 "Parameters must be real finite vectors"
    "1", "int8(2)",            "Parameters must be real finite vectors"
    "1", "list(2)",            "Parameters must be real finite vectors"
    "1", "[1 2]",              "The parameter must be a scalar"
    "1", "0.999",              "The number of channels must be greater than zero"
    "2", "[0 %inf]",           "Parameters must be real finite vectors"
    "2", "[0 1 2]",            "[T_start T_end] must be a two element vector"
    "2", "10",                 "[T_start T_end] must be a two element vector"
    "2", "[-1 10]",            "[T_start T_end] must be non negative"
    "2", "[0 -2]",             "[T_start T_end] must be non negative"
    "2", "[5 5]",              "T_end must be greater than T_start"
    "2", "[10 5]",             "T_end must be greater than T_start"
    "3", "[0.1 0.2]",          "The parameter must be a scalar"
    "3", "0",                  "The sampling time must be greater than zero"
    "3", "-0.1",               "The sampling time must be greater than zero"
    "6", "10",                 "The output type must be an integer between 0 and 8"
    "6", "-1",                 "The output type must be an integer between 0 and 8"
    "6", """1""",              "The output type must be an integer between 0 and 8"
];
for k = 1:size(refusals, 1)
    r = refusals(k, :);
    exprs = good;
    exprs(evstr(r(1))) = r(2);
    values = list();
    for i = 1:6
        values(i) = evstr(exprs(i));
    end
    [message, width, port_type] = vornalek_xcos_check(values(1), values(2), values(3), ..
                                                      values(4), values(5), values(6));
    what = "parameter " + r(1) + " = " + r(2);
    if message <> r(3) | width <> 0 then
        xcos_fail(what + ": set says [" + message + "]");
    end
    // A diagram whose block holds them stops at its initialisation with the
    // same text, and writes no data file.
    objs = list(constant("[1; 2]"), recorder(exprs));
    message = simulate(xcos_diagram(1, objs, [1 1 2 1]));
    if message <> "Initialization problem:" + nl + r(3) | isfile("r.txt") then
        xcos_fail(what + ": the simulation says [" + message + "]");
    end
end

// The checks before a run that every front end shares: a data file that is
// the module, or a library Scilab has loaded, is refused when the block is
// set and stops the simulation at its initialisation; nothing is written.
module = toolbox + "/lib/vornalek.so";
module_bytes = file_text(module);
destroyed = [module, "the module " + module];
library = toolbox + "/lib/libvornalek_xcos.so";
loaded = [library, library + ", a library this process has loaded"];
for c = list(destroyed, loaded)
    expected = "FILE_NAME (P3) names the data file " + c(1) + ", which is " + c(2) + ..
               ": writing the data file would destroy it; name another data file";
    [message, width] = vornalek_xcos_check(1, [0 1], 0.25, c(1), "%g ", 1);
    if message <> expected then
        xcos_fail("data file " + c(1) + ": set says [" + message + "]");
    end
    exprs = ["1"; "[0 1]"; "0.25"; """" + c(1) + """"; """%g """; "1"];
    message = simulate(xcos_diagram(1, list(constant("1"), recorder(exprs)), [1 1 2 1]));
    if message <> "Initialization problem:" + nl + expected then
        xcos_fail("data file " + c(1) + ": the simulation says [" + message + "]");
    end
end
if file_text(module) <> module_bytes then
    xcos_fail("the module changed");
end

// Accepted: the port's width and scicos type follow the parameters.
// [expressions, width, model.intyp]
accepted = [
    "2.9", "0",  "2", "1"
    "1",   "2",  "1", "1"
    "3",   "3",  "3", "5"
    "3",   "4",  "3", "8"
    "1",   "5",  "1", "4"
    "1",   "6",  "1", "7"
    "1",   "7",  "1", "3"
    "1",   "8",  "1", "6"
    "1",   "9",  "1", "1"
    "1",   "9.5", "1", "1"
];
for k = 1:size(accepted, 1)
    a = accepted(k, :);
    [message, width, port_type] = vornalek_xcos_check(evstr(a(1)), [0 1], 0.25, "r.txt", "%g ", evstr(a(2)));
    if message <> "" | width <> evstr(a(3)) | port_type <> evstr(a(4)) then
        xcos_fail("channels " + a(1) + ", type " + a(2) + ": [" + message + "] width " + ..
                  string(width) + " type " + string(port_type));
    end
end
xcos_finish();
