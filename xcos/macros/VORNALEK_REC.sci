// SPDX-License-Identifier: MIT
// The recorder inside a VORNALEK block: the computational function
// vornalek_xcos (type 4), woken by the block's own clock. VORNALEK sets its
// port and parameters; it has no dialog of its own.
function [x, y, typ] = VORNALEK_REC(job, arg1, arg2)
    x = []; y = []; typ = [];
    select job
    case "set" then
        x = arg1;
    case "define" then
        model = scicos_model();
        model.sim = list("vornalek_xcos", 4);
        model.in = 1;
        model.in2 = 1;
        model.intyp = 1;
        model.evtin = 1;
        model.blocktype = "d";
        model.dep_ut = [%t %f];
        x = standard_define([2 2], model, [], []);
    end
endfunction
