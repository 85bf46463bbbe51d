// Which buttons and menu entries of the approval worklist the focused row
// enables, from the row (its situation, kind, creator, visa user, invoice,
// conversion, delivered orders, redirection), the user's approval mode and right
// and the company's refusal switch. The screen applies the answer; a test reads it.
#pragma once

#include <QString>

namespace torka::payables {

struct LinhaFocada {
    QString Situacao;       // SITUACAO_APROVACAO
    QString Tipo;           // "T", "M", "I", "O"
    QString Criacao;
    QString UsuarioVisto;
    QString Redirecionado;  // USUARIO_REDIRECIONAMENTO
    double NotaEntrada = 0;
    int TituloConvertido = 0;
    int OrdemEntregue = 0;
};

struct Permissao {
    QString Modo;  // APROVACAO_MODO: "V", "A", "N"
    int Direito = 0;  // APROVACAO_PAGAMENTO
};

struct EstadoBotoes {
    bool Vistar = false;
    bool Aprovar = false;
    bool NaoAprovar = false;      // the button "Não A&provar"
    bool NaoAprovarMenu = false;  // the menu entry "Não Aprovar"
    bool NotaFiscal = false;
    bool OrdemCompra = false;
    bool Redirecionar = false;
    bool Gerais = false;          // "Título Pagar", "S&eleciona Todos", "&Detalhes"
    bool TituloReceberMenu = false;
    bool OcorrenciasMenu = false;
    bool MovimentoMenu = false;
    bool RedirecionadoVisivel = false;
    QString LegendaDetalhes;      // btnDetalhes' caption
    QString DicaDetalhes;         // and hint
};

// The rules in their order; usuario is the database user (compared trimmed).
EstadoBotoes RegrasLinhaFocada(const LinhaFocada& linha, bool listaVazia, const QString& usuario,
                               const Permissao& permissao, bool habilitaNaoAprovar);

} // namespace torka::payables
