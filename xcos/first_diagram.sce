// SPDX-License-Identifier: MIT
// A first diagram with the block VORNALEK, built by script: a sine wave of
// 2 channels sampled every 0.1 s over [0 1] into rec.txt. Run it in a
// folder of your own after exec'ing the toolbox's loader.sce.
loadXcosLibs(); loadScicos();

wave = GENSIN_f("define");               // 1 x sin(2 pi t), one channel
wave.graphics.exprs = ["1"; "2*%pi"; "0"];
time = TIME_f("define");                 // the simulation time
both = MUX("define");                    // [time; wave]: 2 channels
both.graphics.exprs = "2";
both.model.in = [-1; -2];
both.model.ipar = 2;
rec = VORNALEK("define");
rec.graphics.exprs = ["2"; "[0 1]"; "0.1"; """rec.txt"""; """%.4f """; "1"];

scs_m = scicos_diagram();
scs_m.props.tf = 1.05;                   // past T_end, so that t = 1 is recorded
scs_m.objs(1) = time;
scs_m.objs(2) = wave;
scs_m.objs(3) = both;
scs_m.objs(4) = rec;
scs_m.objs(5) = scicos_link(from = [1 1 0], to = [3 1 1], ct = [1 1]);
scs_m.objs(6) = scicos_link(from = [2 1 0], to = [3 2 1], ct = [1 1]);
scs_m.objs(7) = scicos_link(from = [3 1 0], to = [4 1 1], ct = [1 1]);
scs_m.objs(1).graphics.pout = 5;
scs_m.objs(2).graphics.pout = 6;
scs_m.objs(3).graphics.pin = [5; 6];
scs_m.objs(3).graphics.pout = 7;
scs_m.objs(4).graphics.pin = 7;

scicos_simulate(scs_m, list(), "nw");
mprintf("%s\n", mgetl("rec.txt"));
