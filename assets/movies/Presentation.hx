// A course presentation: scenes of a title and a few lines, played one after another at
// the movie's frame rate. Each scene slides its title in, brings its lines up one by one,
// holds, and gives way to the next; the last scene stays, and the movie stops there.

import flash.display.Shape;
import flash.display.Sprite;
import flash.events.Event;
import flash.text.AntiAliasType;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;
import flash.text.TextFormatAlign;

// The glyphs of the presentations' texts, embedded, so that every player draws them alike.
@:font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
       "a-zA-Z0-9 ąćęłńóśźżĄĆĘŁŃÓŚŹŻ.,:;!?()–-+„”\"'/%")
class SansFont extends flash.text.Font {}

@:font("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
       "a-zA-Z0-9 ąćęłńóśźżĄĆĘŁŃÓŚŹŻ.,:;!?()–-+„”\"'/%")
class SansBoldFont extends flash.text.Font {}

typedef Scene = {
    var title:String;
    var lines:Array<String>;
    var accent:Int;
}

class Presentation extends Sprite {
    public static inline var Width = 770;
    public static inline var Height = 550;
    static inline var Background = 0x0B1F3A;
    // Frames at 12 frames a second.
    static inline var TitleFrames = 8;
    static inline var LineFrames = 14;
    static inline var HoldFrames = 30;
    static inline var FadeFrames = 6;

    var scenes:Array<Scene>;
    var current = -1;
    var frame = 0;
    var sceneLength = 0;
    var layer:Sprite;
    var title:TextField;
    var lines:Array<TextField> = [];
    var dots:Array<Shape> = [];
    var circles:Array<Shape> = [];

    public function new(Scenes:Array<Scene>) {
        super();
        scenes = Scenes;
        flash.text.Font.registerFont(SansFont);
        flash.text.Font.registerFont(SansBoldFont);
        graphics.beginFill(Background);
        graphics.drawRect(0, 0, Width, Height);
        graphics.endFill();
        drawDecoration();
        layer = new Sprite();
        addChild(layer);
        drawProgress();
        nextScene();
        addEventListener(Event.ENTER_FRAME, tick);
    }

    // Soft circles drifting behind the text, and a band at the bottom.
    function drawDecoration() {
        var colours = [0x1D4E89, 0x16406F, 0x2A5D9F, 0x123357];
        for (i in 0...4) {
            var c = new Shape();
            c.graphics.beginFill(colours[i], 0.6);
            c.graphics.drawCircle(0, 0, 70 + 35 * i);
            c.graphics.endFill();
            c.x = 120 + 180 * i;
            c.y = 120 + 90 * (i % 2);
            addChild(c);
            circles.push(c);
        }
        var band = new Shape();
        band.graphics.beginFill(0x061426);
        band.graphics.drawRect(0, Height - 60, Width, 60);
        band.graphics.endFill();
        // The school's colours: white over red.
        band.graphics.beginFill(0xFFFFFF);
        band.graphics.drawRect(30, Height - 42, 36, 12);
        band.graphics.endFill();
        band.graphics.beginFill(0xDC143C);
        band.graphics.drawRect(30, Height - 30, 36, 12);
        band.graphics.endFill();
        addChild(band);
        var school = text("Szkoła Języków Obcych Merolt", 16, 0xC8D6E8, false);
        school.x = 80;
        school.y = Height - 43;
        addChild(school);
    }

    function drawProgress() {
        for (i in 0...scenes.length) {
            var d = new Shape();
            d.x = Width - 30 - 22 * (scenes.length - 1 - i);
            d.y = Height - 30;
            addChild(d);
            dots.push(d);
        }
    }

    function paintDots() {
        for (i in 0...dots.length) {
            var g = dots[i].graphics;
            g.clear();
            g.beginFill(i == current ? scenes[current].accent : 0x3A506B);
            g.drawCircle(0, 0, i == current ? 7 : 5);
            g.endFill();
        }
    }

    function text(Text:String, Size:Int, Colour:Int, Bold:Bool):TextField {
        var t = new TextField();
        t.embedFonts = true;
        t.antiAliasType = AntiAliasType.ADVANCED;
        t.selectable = false;
        var f = new TextFormat(Bold ? new SansBoldFont().fontName : new SansFont().fontName, Size,
                               Colour, Bold);
        f.align = TextFormatAlign.LEFT;
        t.defaultTextFormat = f;
        t.autoSize = TextFieldAutoSize.LEFT;
        t.text = Text;
        return t;
    }

    function nextScene() {
        current++;
        frame = 0;
        while (layer.numChildren > 0) layer.removeChildAt(0);
        layer.alpha = 1;
        var scene = scenes[current];
        var bar = new Shape();
        bar.graphics.beginFill(scene.accent);
        bar.graphics.drawRect(0, 0, 8, 64);
        bar.graphics.endFill();
        bar.x = 50;
        bar.y = 70;
        layer.addChild(bar);
        title = text(scene.title, 36, 0xFFFFFF, true);
        title.y = 76;
        layer.addChild(title);
        lines = [];
        for (i in 0...scene.lines.length) {
            var line = text(scene.lines[i], 22, 0xE6EEF7, false);
            line.x = 80;
            line.y = 175 + 52 * i;
            line.alpha = 0;
            layer.addChild(line);
            lines.push(line);
        }
        sceneLength = TitleFrames + LineFrames * lines.length + HoldFrames;
        paintDots();
        place();
    }

    // Where everything stands at the current frame of the scene.
    function place() {
        var t = Math.min(1, frame / TitleFrames);
        title.x = 80 - 300 * (1 - t) * (1 - t);
        title.alpha = t;
        for (i in 0...lines.length) {
            var start = TitleFrames + LineFrames * i;
            var u = Math.max(0, Math.min(1, (frame - start) / (LineFrames * 0.6)));
            lines[i].alpha = u;
            lines[i].x = 80 + 30 * (1 - u);
        }
        var last = current == scenes.length - 1;
        var fadeFrom = sceneLength - FadeFrames;
        layer.alpha = !last && frame > fadeFrom ? (sceneLength - frame) / FadeFrames : 1;
    }

    function tick(_:Event) {
        frame++;
        for (i in 0...circles.length) circles[i].y += (i % 2 == 0 ? 0.6 : -0.6);
        if (frame >= sceneLength) {
            if (current == scenes.length - 1) {
                // The end: the last scene stays as it is, and nothing moves any more.
                removeEventListener(Event.ENTER_FRAME, tick);
                return;
            }
            nextScene();
            return;
        }
        place();
    }
}
