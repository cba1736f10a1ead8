// The movie player's page: one Ruffle player filling the page, driven by the program
// through window.merolt. Without a movie the page is black. The page stays loaded between
// movies, so Ruffle is compiled once.
"use strict";

// Qt 6.4's fetch() refuses custom schemes, and Ruffle fetches its WebAssembly and the
// movie. Requests for this page's own scheme go through XMLHttpRequest instead.
(function () {
    const nativeFetch = window.fetch.bind(window);
    window.fetch = function (input, init) {
        const address = new URL(input instanceof Request ? input.url : String(input), document.baseURI);
        if (address.protocol !== location.protocol) return nativeFetch(input, init);
        return new Promise((resolve, reject) => {
            const request = new XMLHttpRequest();
            request.open("GET", address.href);
            request.responseType = "arraybuffer";
            request.onload = () => {
                const type = address.pathname.endsWith(".wasm")
                    ? "application/wasm"
                    : request.getResponseHeader("Content-Type") || "application/octet-stream";
                resolve(new Response(request.response, {
                    status: 200, statusText: "OK", headers: { "Content-Type": type },
                }));
            };
            request.onerror = () => reject(new TypeError("Failed to fetch " + address.href));
            request.send();
        });
    };
})();

// Ruffle as a player of local movies: no network, no links, no update notices, no splash,
// no overlays, no messages of its own.
window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
    publicPath: new URL("ruffle/", location.href).href,
    polyfills: false,
    autoplay: "on",
    unmuteOverlay: "hidden",
    splashScreen: false,
    preloader: false,
    showSwfDownload: false,
    warnOnUnsupportedContent: false,
    allowNetworking: "none",
    openUrlMode: "deny",
    upgradeToHttps: false,
    allowFullscreen: false,
    allowScriptAccess: false,
    letterbox: "on",
    scale: "showAll",
    quality: "high",
    wmode: "window",
    logLevel: "error",
};

// Hidden parts of the player: the play button it draws over a held frame, its error
// panel (a file it cannot play shows black) and its other overlays.
const PLAYER_STYLE = `
#play-button, #panic, #splash-screen, #unmute-overlay, #message-overlay,
#hardware-acceleration-modal, #clipboard-modal, #volume-controls-modal, #virtual-keyboard
{ display: none !important; }
#context-menu:empty { display: none !important; }
`;

window.merolt = (function () {
    let player = null;
    let api = null;
    let frameShown = false;
    let wantPlaying = true;
    let playing = true;

    function apply() {
        if (!api || !frameShown || wantPlaying === playing) return;
        if (wantPlaying) api.resume(); else api.suspend();
        playing = wantPlaying;
    }

    // The movie's own entries of the context menu stay; Ruffle's (volume, debug
    // information, its web site) follow the first separator and go.
    function trimContextMenu(menu) {
        new MutationObserver(() => {
            const separator = menu.querySelector("li.menu-separator");
            if (!playing) {
                menu.replaceChildren();
            } else if (separator) {
                while (separator.nextSibling) separator.nextSibling.remove();
                separator.remove();
            }
        }).observe(menu, { childList: true });
    }

    // Once the movie is loaded and the page has drawn twice, the program lifts its curtain
    // (see RuffleView.h). A hold asked for before the first frame was drawn would leave the
    // area black: holds wait a frame's time more.
    function awaitFirstFrame(forPlayer) {
        forPlayer.addEventListener("loadeddata", () => {
            if (forPlayer !== player) return;
            const rate = (api.metadata && api.metadata.frameRate) || 12;
            const redraw = (then) => requestAnimationFrame(() => requestAnimationFrame(then));
            redraw(() => {
                if (forPlayer !== player) return;
                document.title = "shown";
                setTimeout(() => redraw(() => {
                    if (forPlayer !== player) return;
                    frameShown = true;
                    apply();
                }), 1000 / rate);
            });
        }, { once: true });
    }

    // A movie Ruffle cannot play ends in its error panel or a message, both hidden
    // (PLAYER_STYLE), or in a refused load: the program hears of it as a load that showed
    // nothing.
    function awaitFailure(forPlayer) {
        const failed = () => {
            if (forPlayer === player && document.title !== "shown") document.title = "failed";
        };
        const root = forPlayer.shadowRoot;
        const watch = new MutationObserver(() => {
            if (forPlayer !== player || document.title === "shown") {
                watch.disconnect();
            } else if (root.querySelector("#panic, #message-overlay")) {
                watch.disconnect();
                failed();
            }
        });
        watch.observe(root, { childList: true, subtree: true });
        return failed;
    }

    function unload() {
        document.title = "waiting";
        if (player) player.remove();  // Ruffle ends the movie's instance with its element
        player = api = null;
        frameShown = false;
        playing = wantPlaying = true;
    }

    // A fresh player for every movie: it starts from the first frame.
    function load(movie, bg, play) {
        unload();
        wantPlaying = !!play;
        player = window.RufflePlayer.newest().createPlayer();
        document.body.appendChild(player);
        api = typeof player.ruffle === "function" ? player.ruffle() : player;
        const style = document.createElement("style");
        style.textContent = PLAYER_STYLE;
        player.shadowRoot.appendChild(style);
        const menu = player.shadowRoot.getElementById("context-menu");
        if (menu) trimContextMenu(menu);
        awaitFirstFrame(player);
        const failed = awaitFailure(player);
        api.load({ url: movie, backgroundColor: bg ? "#" + bg : null }).catch(failed);
    }

    return {
        load,
        unload,
        setPlaying(value) { wantPlaying = !!value; apply(); },
    };
})();
