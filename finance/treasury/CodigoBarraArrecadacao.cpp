#include "finance/treasury/CodigoBarraArrecadacao.h"

#include "core/U_Rotinas.h"

namespace torka::treasury {

namespace {

constexpr int TamanhoCodigo = 44;
constexpr int TamanhoBloco = 11;

// The digit at a 1-based position, 0 when it is missing or not a digit 0-9.
int digitoEm(const QString& texto, int posicao)
{
    if (posicao < 1 || posicao > texto.size()) return 0;
    const QChar c = texto.at(posicao - 1);
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

QChar caractereEm(const QString& texto, int posicao)
{
    return posicao >= 1 && posicao <= texto.size() ? texto.at(posicao - 1) : QChar();
}

bool soDigitos(QStringView texto)
{
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString comDigito(const QString& bloco, int modulo)
{
    return bloco + QString::number(CalculaModulo(bloco, modulo));
}

}  // namespace

QString TCodBarFEBRABAN::linhaDigitavel() const
{
    return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 +
           linhaDigitavelBloco4;
}

int ModuloArrecadacao(const QString& codigoOuBloco1)
{
    const QChar identificador = caractereEm(codigoOuBloco1, 3);
    if (identificador == u'6' || identificador == u'7') return 10;
    if (identificador == u'8' || identificador == u'9') return 11;
    return 0;
}

QDate VencimentoCodBar(const QString& codigoBarra, const QDate& emissaoTitulo)
{
    const int inicio = caractereEm(codigoBarra, 2) == u'6' ? 24 : 20;
    if (codigoBarra.size() < inicio + 7 || !emissaoTitulo.isValid()) return {};
    const QStringView data = QStringView(codigoBarra).mid(inicio - 1, 8);
    if (!soDigitos(data)) return {};
    const QDate vencimento(data.left(4).toInt(), data.mid(4, 2).toInt(), data.mid(6, 2).toInt());
    if (!vencimento.isValid() || vencimento < emissaoTitulo) return {};
    return vencimento;
}

bool CodBarPossuiVencimento(const QString& codigoBarra, const QDate& emissaoTitulo)
{
    return codigoBarra.size() == TamanhoCodigo &&
           VencimentoCodBar(codigoBarra, emissaoTitulo).isValid();
}

Decomposicao DecompoeCodBarFEBRABAN(const QString& codigoBarra, const QDate& emissaoTitulo)
{
    Decomposicao resultado;
    if (codigoBarra.size() > TamanhoCodigo) {
        resultado.mensagem = MsgQuantidadeDigitos;
        return resultado;
    }
    if (!soDigitos(codigoBarra)) {
        resultado.mensagem = MsgNaoNumerico;
        return resultado;
    }
    const int modulo = ModuloArrecadacao(codigoBarra);
    if (modulo == 0) {
        resultado.mensagem = MsgIdentificadorValor;
        return resultado;
    }
    // The general digit is over positions 1-3 and 5-44; a missing fourth character
    // counts as 0, so a short code fails here unless it happens to match.
    const QString semDigitoGeral = codigoBarra.left(3) + codigoBarra.mid(4);
    if (CalculaModulo(semDigitoGeral, modulo) != digitoEm(codigoBarra, 4)) {
        resultado.mensagem = MsgDigitoGeral;
        return resultado;
    }

    TCodBarFEBRABAN& dados = resultado.dados;
    dados.codigoBarra = codigoBarra;
    dados.linhaDigitavelBloco1 = comDigito(codigoBarra.mid(0, TamanhoBloco), modulo);
    dados.linhaDigitavelBloco2 = comDigito(codigoBarra.mid(11, TamanhoBloco), modulo);
    dados.linhaDigitavelBloco3 = comDigito(codigoBarra.mid(22, TamanhoBloco), modulo);
    dados.linhaDigitavelBloco4 = comDigito(codigoBarra.mid(33, TamanhoBloco), modulo);

    const QStringView valor = QStringView(codigoBarra).mid(4, 11);
    if (valor.size() == 11 && soDigitos(valor)) {
        const QChar identificador = caractereEm(codigoBarra, 3);
        if (identificador == u'6' || identificador == u'8') {
            dados.Valor = Currency::fromCents(valor.toLongLong());
        } else if (identificador == u'7' || identificador == u'9') {
            dados.valorReferencia = true;
            dados.quantidadeReferencia = valor.toLongLong();
        }
    }
    dados.DataVencimento = VencimentoCodBar(codigoBarra, emissaoTitulo);
    resultado.ok = true;
    return resultado;
}

ResultadoBloco ConfereBloco(const std::array<QString, 4>& blocos, int indice)
{
    const QString& bloco = blocos.at(static_cast<std::size_t>(indice));
    if (bloco.isEmpty()) return ResultadoBloco::Vazio;
    if (bloco.size() != TamanhoBloco + 1) return ResultadoBloco::Tamanho;
    if (!soDigitos(bloco)) return ResultadoBloco::NaoDigitos;
    if (blocos[0].size() < TamanhoBloco + 1) return ResultadoBloco::SemBloco1;
    const int modulo = ModuloArrecadacao(blocos[0]);
    if (modulo == 0) return ResultadoBloco::Identificador;
    if (CalculaModulo(bloco.left(TamanhoBloco), modulo) != digitoEm(bloco, TamanhoBloco + 1))
        return ResultadoBloco::Digito;
    qsizetype total = 0;
    for (const QString& b : blocos) total += b.size();
    return total == 4 * (TamanhoBloco + 1) ? ResultadoBloco::Completo : ResultadoBloco::Conferido;
}

QString CodigoDosBlocos(const std::array<QString, 4>& blocos)
{
    QString codigo;
    for (const QString& b : blocos) codigo += b.left(TamanhoBloco);
    return codigo;
}

}  // namespace torka::treasury
