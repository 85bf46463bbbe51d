// The text printer's page for each print routine of the transit guides and sanitary
// certificates: lines, columns, lines per inch and characters per inch, where an unset value
// keeps what the printer already has (the forms differ per installation and per routine).
#pragma once

#include <QString>

#include <functional>

namespace torka::edoc::certificados {

enum class TipoDocumento { Guia = 0, Certificado = 1 };

struct PaginaTexto {
    int Linhas = 44;
    int Colunas = 142;
    int LinhasPorPolegada = 6;
    int CaracteresPorPolegada = 17;
};

// The page for the routine named `rotina` (compared case-blind) on top of `atual`, the page the
// printer had. A guide first takes 44 lines and 136 columns. `comestivel` is asked (once) only
// for the routines whose form depends on the note's products; it answers 1 for edible.
// `consultouProdutos` tells whether it was asked.
PaginaTexto PaginaDaRotina(TipoDocumento tipo, const QString& rotina, PaginaTexto atual,
                           const std::function<int()>& comestivel, bool* consultouProdutos = nullptr);

} // namespace torka::edoc::certificados
