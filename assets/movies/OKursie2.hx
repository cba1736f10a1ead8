// O_kursie2.swf: the course for intermediate learners ("Dla średnio zaawansowanych").
class OKursie2 {
    static function main() {
        flash.Lib.current.addChild(new Presentation([
            {title: "Kurs dla średnio zaawansowanych", accent: 0x58A6FF, lines: [
                "Swobodniej, pewniej, dalej.",
            ]},
            {title: "Dla kogo?", accent: 0xF2A900, lines: [
                "Dla osób, które znają podstawy (A2–B1)",
                "i chcą swobodnie mówić i pisać.",
            ]},
            {title: "Czego się nauczysz?", accent: 0x3FB950, lines: [
                "Wszystkich czasów i strony biernej.",
                "Słownictwa z pracy, mediów i urzędów.",
                "Listów, e-maili i krótkich wypracowań.",
            ]},
            {title: "Jak się uczysz?", accent: 0xDC143C, lines: [
                "12 lekcji z tekstami z prasy i nagraniami.",
                "Wypracowania oceniane przez lektora.",
                "Egzamin końcowy z certyfikatem szkoły.",
            ]},
            {title: "Po kursie: poziom B2", accent: 0x58A6FF, lines: [
                "Poradzisz sobie w pracy i za granicą.",
                "Zapraszamy!",
            ]},
        ]));
    }
}
