// Reading one document line of the e-document server's replies into a TRetornoManager: the
// fields, the access key's parts, and the state letter mapped from the server's state word
// (tables below, as data), with the contingency registrations of the emission modes.
#pragma once

#include <QString>

#include <span>

namespace torka::edoc {

// The manager page a reply belongs to: the kinds differ in a few rules of the reading.
enum class PaginaEdoc { NFe, CTe, MDFe, NFSe };

// The result of an e-document operation, as one reply line gives it.
struct TRetornoManager {
    double id_documento = 0;
    QString protocolo, chaveAcesso, digitoChaveAcesso, formaEmissao, modeloDocumento;
    bool EPEC = false;
    QString codigoRetorno, descricaoRetorno, situacao, descricaoSituacao, descricaoFormaEmissao;
    QString eMailEnviado, destinatariosEmail, dataCancelamento, dataAutorizacao;
    QString numero_documento, serie_documento, protocoloCancelamento, xmlDestinatario;
    QString dataEncerramento, protocoloEncerramento;
    QString retorno_completo;  // the whole reply, where an operation keeps it (the voiding of numbers)
};

// The server's state word and the letter it gives; the rows are tried in order.
enum class CondicaoSituacao { Sempre, SemAutorizadoNemEpec, ComAutorizadoOuEpec };
struct RegraSituacao {
    const char* palavra;
    CondicaoSituacao condicao;
    const char* letra;
};
std::span<const RegraSituacao> TabelaSituacoes();
// Texts of the upper-cased description that decide last (the note is still processing).
struct RegraDescricao {
    const char* trecho;
    bool soMDFe;
    const char* letra;
};
std::span<const RegraDescricao> TabelaDescricoes();

// The letter of a state word (upper-cased) for a description; the word itself when no rule
// gives a letter.
QString letraDaSituacao(const QString& palavra, const QString& descricao, bool epec, PaginaEdoc pagina);

// The XML of the rest of a reply line: its first nine characters dropped, cut just after the
// closing proc tag; empty for a blank rest.
QString extrairXmlProc(const QString& resto, PaginaEdoc pagina);

// Splits the line and maps the state. Errors come as "Atenção! O Manager eDoc encontrou
// problemas com este documento! Verifique! \r" + message.
TRetornoManager interpretarRetorno(const QString& linha, const QString& delimitador, double id, PaginaEdoc pagina);

// Whether the upper-cased line reports the document registered in the contingency of the
// mode ("FS-DA", "CONTINGENCIA", "DPEC", "EPEC"); false for any other mode.
bool registradaEmContingencia(const QString& modo, const QString& linha);

// The result of a line read in a mode: the EPEC waiting hint on code 468, and a registration
// in contingency made "P" with its code and text.
void aplicarModoAoRetorno(TRetornoManager& r, const QString& modo, const QString& linha);

} // namespace torka::edoc
