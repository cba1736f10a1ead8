#pragma once
// The web addresses the program hands to the browser: the school's site, shown bare in
// the About box and the host of the two course pages, and the dictionary content
// publisher's site. The hosts lie under the reserved ".example" domain until the school
// has a site of its own.

#include <QString>

namespace merolt {

// Bare hosts, as the About box shows them.
inline QString SchoolWebHost() {
    return QStringLiteral("www.merolt-szkola.example");
}
inline QString PublisherWebHost() {
    return QStringLiteral("www.freedict.example");
}

// "Zapisz się na kurs": the course enrolment form.
inline QString EnrolmentPageAddress() {
    return QStringLiteral("http://") + SchoolWebHost() + QStringLiteral("/modules.php?name=Zapisz");
}

// "Zamów bezpłatny informator": the order form of the free brochure.
inline QString BrochurePageAddress() {
    return QStringLiteral("http://") + SchoolWebHost() + QStringLiteral("/modules.php/name/Zamow");
}

}  // namespace merolt
