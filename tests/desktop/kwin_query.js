// KWin's own account of its windows, for kwin.sh: a line per window printed
// into KWin's log, then an end line. kwin.sh fills in QUERY (which query this
// is, so that it finds its own lines) and CLOSE (the internal id of a window
// KWin is to close as its title bar's close button does, or "none").
// The fields: internal id, pid, frame, work area, least client size, noBorder,
// clientSideDecorated, maximizable, modal, transientFor's id, active,
// desktopFileName, caption.
// Plasma 5 lists windows with clientList(), Plasma 6 with windowList().
(function () {
    var query = "@QUERY@", close = "@CLOSE@";
    var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
    function rect(r) {
        return [r.x, r.y, r.width, r.height].join(",");
    }
    for (var i = 0; i < windows.length; ++i) {
        var w = windows[i];
        var id = String(w.internalId);
        print(["kwin.sh", query, "window", id, w.pid, rect(w.frameGeometry),
               rect(workspace.clientArea(KWin.PlacementArea, w)), w.minSize.width + "," + w.minSize.height,
               w.noBorder, w.clientSideDecorated, w.maximizable, w.modal,
               w.transientFor ? String(w.transientFor.internalId) : "none", w.active,
               w.desktopFileName || "", w.caption].join("|"));
        if (id === close)
            w.closeWindow();
    }
    print("kwin.sh|" + query + "|end");
})();
