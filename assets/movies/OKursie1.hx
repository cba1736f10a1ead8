// O_kursie1.swf: the course for beginners ("Dla początkujących").
class OKursie1 {
    static function main() {
        flash.Lib.current.addChild(new Presentation([
            {title: "Kurs dla początkujących", accent: 0x3FB950, lines: [
                "Angielski od pierwszego słowa.",
            ]},
            {title: "Dla kogo?", accent: 0xF2A900, lines: [
                "Dla osób, które zaczynają naukę od zera",
                "albo pamiętają ze szkoły tylko kilka słów.",
            ]},
            {title: "Czego się nauczysz?", accent: 0x58A6FF, lines: [
                "Wymowy i około 1500 najważniejszych słów.",
                "Czasów teraźniejszych i przeszłych.",
                "Prostych rozmów: w sklepie, w podróży, w pracy.",
            ]},
            {title: "Jak się uczysz?", accent: 0xDC143C, lines: [
                "12 lekcji, jedna co miesiąc.",
                "Nagrania lektorów i ćwiczenia z kluczem.",
                "Test po każdej lekcji, poprawiany przez lektora.",
            ]},
            {title: "Po kursie: poziom A2", accent: 0x3FB950, lines: [
                "Dogadasz się w codziennych sprawach.",
                "Zapraszamy!",
            ]},
        ]));
    }
}
