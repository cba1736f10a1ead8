// o_kursie.swf: the school's correspondence courses in general.
class OKursie {
    static function main() {
        flash.Lib.current.addChild(new Presentation([
            {title: "Kursy języka angielskiego", accent: 0xDC143C, lines: [
                "Korespondencyjnie, w domu, we własnym tempie.",
                "Z podręcznikiem, nagraniami i tym słownikiem.",
            ]},
            {title: "Jak to działa?", accent: 0xF2A900, lines: [
                "1. Co miesiąc otrzymujesz pocztą nową lekcję.",
                "2. Uczysz się z tekstów, nagrań i ćwiczeń.",
                "3. Odsyłasz zadania, a lektor je poprawia.",
            ]},
            {title: "Dwa poziomy", accent: 0x3FB950, lines: [
                "Dla początkujących: od pierwszego słowa.",
                "Dla średnio zaawansowanych: swobodniej i dalej.",
            ]},
            {title: "Zapisz się już dziś!", accent: 0xDC143C, lines: [
                "Wybierz kurs w menu „Kursy angielskiego”.",
            ]},
        ]));
    }
}
