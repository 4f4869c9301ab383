// SPDX-License-Identifier: MIT
// The Xcos block VORNALEK: the recording sink, with its six dialog
// parameters typed as Scilab expressions and evaluated in the diagram's
// context. Inside (a masked super block) sit its input port, its own clock
// of period Ts and offset 0 (a SampleCLK, so no clock is wired) and the
// recorder VORNALEK_REC. The input port's width is the channel count and
// its type follows the output type; both, and every refusal, come from the
// module's own sizes call (vornalek_xcos_check).
function [x, y, typ] = VORNALEK(job, arg1, arg2)
    x = []; y = []; typ = [];
    select job
    case "set" then
        x = arg1;
        exprs = x.graphics.exprs;
        while %t do
            [ok, channels, window, ts, file_name, number_format, output_type, exprs] = ..
                scicos_getvalue(msprintf(_("Set %s block parameters"), "VORNALEK"), ..
                ["Number of channels"; "Time window [T_start T_end]"; "Sampling time Ts"; ..
                 "Data file name (a text)"; "Number format (a text)"; ..
                 "Output type: 0 or 1 double, 2 single, 3 int8, 4 uint8, 5 int16, 6 uint16, 7 int32, 8 uint32, 9 boolean"], ..
                list("gen", -1, "gen", -1, "gen", -1, "gen", -1, "gen", -1, "gen", -1), exprs);
            if ~ok then
                break
            end
            [refusal, width, port_type, encoded] = vornalek_xcos_check(channels, window, ts, ..
                file_name, number_format, output_type);
            if refusal <> "" then
                message(refusal);
                // Evaluated by the simulator (do_eval's message() sets
                // %scicos_prob), no dialog asks again: the block keeps the
                // refused parameters, so that its initialisation stops the
                // simulation with the same text instead of running on the
                // earlier ones. Its port then takes whatever the diagram
                // feeds it (width and type -1), so that the refusal is
                // what stops the simulation.
                if isdef("%scicos_prob") then
                    if %scicos_prob then
                        old = x.model.rpar.objs(3).model.rpar(1);
                        x = vornalek_inside(x, exprs, -1, -1, encoded, old);
                        break
                    end
                end
            else
                x = vornalek_inside(x, exprs, width, port_type, encoded, ts);
                y = 4;
                break
            end
        end
    case "define" then
        exprs = ["1"; "[0 1]"; "0.1"; """rec.txt"""; """%g """; "1"];
        [refusal, width, port_type, encoded] = vornalek_xcos_check(1, [0 1], 0.1, "rec.txt", "%g ", 1);
        model = scicos_model();
        model.sim = "csuper";
        model.in = 1;
        model.in2 = 1;
        model.intyp = 1;
        model.ipar = 1;
        model.blocktype = "h";
        model.dep_ut = [%f %f];
        x = standard_define([3 2], model, exprs, []);
        x.gui = "VORNALEK";
        x = vornalek_inside(x, exprs, width, port_type, encoded, 0.1);
    end
endfunction

// The block x with the inside diagram for these parameters.
function x = vornalek_inside(x, exprs, width, port_type, encoded, ts)
    input = IN_f("define");
    input.graphics.exprs = "1";
    input.model.ipar = 1;
    input.model.out = width;
    input.model.out2 = 1;
    input.model.outtyp = port_type;
    input.graphics.pout = 4;

    recorder = VORNALEK_REC("define");
    recorder.model.in = width;
    recorder.model.intyp = port_type;
    recorder.model.rpar = encoded;
    recorder.graphics.pin = 4;
    recorder.graphics.pein = 5;

    clock = SampleCLK("define");
    clock.graphics.exprs = [sci2exp(ts); "0"];
    clock.model.rpar = [ts; 0];
    clock.graphics.peout = 5;

    inside = scicos_diagram();
    inside.objs(1) = input;
    inside.objs(2) = recorder;
    inside.objs(3) = clock;
    inside.objs(4) = scicos_link(from = [1 1 0], to = [2 1 1], ct = [1 1]);
    inside.objs(5) = scicos_link(from = [3 1 0], to = [2 1 1], ct = [5 -1]);

    x.model.rpar = inside;
    x.model.in = width;
    x.model.in2 = 1;
    x.model.intyp = port_type;
    x.graphics.exprs = exprs;
endfunction
