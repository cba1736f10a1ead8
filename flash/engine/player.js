// The movie player's page: one Ruffle player filling the page, driven by the program
// through window.merolt. The page's address carries the first command:
// ?movie=<address>&bg=<RRGGBB>&play=<1|0>; without a movie the page stays black.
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

    // A hold asked for before the first frame was drawn would leave the area black: wait
    // until the movie has shown a frame (loaded, a frame's time gone, two redraws).
    function awaitFirstFrame() {
        player.addEventListener("loadeddata", () => {
            const rate = (api.metadata && api.metadata.frameRate) || 12;
            const redraw = (then) => requestAnimationFrame(() => requestAnimationFrame(then));
            redraw(() => setTimeout(() => redraw(() => { frameShown = true; apply(); }),
                                    1000 / rate));
        }, { once: true });
    }

    function start() {
        const query = new URLSearchParams(location.search);
        const movie = query.get("movie");
        if (!movie) return;
        wantPlaying = query.get("play") !== "0";
        player = window.RufflePlayer.newest().createPlayer();
        document.body.appendChild(player);
        api = typeof player.ruffle === "function" ? player.ruffle() : player;
        const style = document.createElement("style");
        style.textContent = PLAYER_STYLE;
        player.shadowRoot.appendChild(style);
        const menu = player.shadowRoot.getElementById("context-menu");
        if (menu) trimContextMenu(menu);
        awaitFirstFrame();
        const bg = query.get("bg");
        api.load({ url: movie, backgroundColor: bg ? "#" + bg : null }).catch(() => {});
    }

    document.addEventListener("DOMContentLoaded", start);

    return {
        setPlaying(value) { wantPlaying = !!value; apply(); },
        // For checks: the state as the page sees it.
        state() {
            return { movie: !!player, frameShown, playing, wantPlaying,
                     readyState: api ? api.readyState : -1 };
        },
    };
})();
