// SPDX-License-Identifier: MIT
// The first diagram of docs/xcos.md, as the page gives it, and the data
// file it writes.
exec(suite_dir + "/support.sce", -1);
exec(toolbox + "/first_diagram.sce", -1);
xcos_expect_text("rec.txt", strcat(["0.0000 0.0000 " "0.1000 0.5878 " "0.2000 0.9511 " ..
    "0.3000 0.9511 " "0.4000 0.5878 " "0.5000 0.0000 " "0.6000 -0.5878 " ..
    "0.7000 -0.9511 " "0.8000 -0.9511 " "0.9000 -0.5878 " "1.0000 -0.0000 "] + nl, ""), ..
    "the first diagram");
xcos_finish();
