#include "core/pix/ChavePix.h"

#include "core/U_Rotinas.h"

#include <QRegularExpression>

namespace torka::modalidades {

namespace {
const QString kTipos[] = {tipo_chave::Telefone, tipo_chave::Email, tipo_chave::CpfCnpj, tipo_chave::Aleatoria,
                          tipo_chave::DadosBancarios};

const QString MsgEmail = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
const QString MsgCpfCnpjTamanho = QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
const QString MsgCpfCnpjDigito = QStringLiteral("Tipo Chave CPF/CNPJ com dígito verificador inválido!\r\nFavor verificar.");
const QString MsgTelefone = QStringLiteral("O padrão do Tipo Chave Telefone está incorreto (+55, DDD e número)\r\nFavor verificar.");
const QString MsgAleatoria = QStringLiteral("O padrão do Tipo Chave Aleatória está incorreto\r\nFavor verificar.");

// The directory's forms, on the key as it is stored.
const QRegularExpression kTelefone(QStringLiteral("^\\+55[1-9][0-9]{9,10}$"));
const QRegularExpression kEmail(QStringLiteral(
    "^[a-z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?(?:\\.[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?)*$"));
const QRegularExpression kAleatoria(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));

} // namespace

int IndiceTipoChave(const QString& tipo)
{
    for (int i = 0; i < 5; ++i)
        if (kTipos[i] == tipo.trimmed())
            return i;
    return -1;
}

QString TipoChaveDoIndice(int indice) { return indice >= 0 && indice < 5 ? kTipos[indice] : QString(); }

int TamanhoMaximoChave(const QString& tipo)
{
    if (tipo == tipo_chave::Telefone || tipo == tipo_chave::CpfCnpj)
        return 14;
    if (tipo == tipo_chave::Email)
        return 77;
    return 40;
}

bool TeclaAceita(const QString& tipo, QChar tecla)
{
    if (tecla == QChar(8))
        return true;
    const bool digito = tecla >= u'0' && tecla <= u'9';
    if (tipo == tipo_chave::Telefone)
        return digito;
    if (tipo == tipo_chave::CpfCnpj)
        return digito || (tecla >= u'A' && tecla <= u'Z') || (tecla >= u'a' && tecla <= u'z');
    return true;
}

QString TextoAposTecla(const QString& tipo, const QString& texto)
{
    if (tipo == tipo_chave::Telefone && texto.size() == 1 && texto[0] >= u'0' && texto[0] <= u'9')
        return QStringLiteral("+55") + texto;
    return texto;
}

QString NormalizaChave(const QString& tipo, const QString& chave)
{
    const QString c = chave.trimmed();
    if (tipo == tipo_chave::Email || tipo == tipo_chave::Aleatoria)
        return c.toLower();
    if (tipo == tipo_chave::CpfCnpj)
        return DocumentoSemMascara(c);
    if (tipo == tipo_chave::Telefone)
        return c;
    return c.toUpper();
}

std::optional<QString> ConfereChave(const QString& tipo, const QString& chave)
{
    if (chave.trimmed().isEmpty())
        return std::nullopt;
    const QString c = NormalizaChave(tipo, chave);
    if (tipo == tipo_chave::Email) {
        if (!c.contains(u'@') || c.size() > 77 || !kEmail.match(c).hasMatch())
            return MsgEmail;
    } else if (tipo == tipo_chave::CpfCnpj) {
        if (c.size() != 11 && c.size() != 14)
            return MsgCpfCnpjTamanho;
        if (!(c.size() == 11 ? ValidaCpf(c) : ValidaCnpj(c)))
            return MsgCpfCnpjDigito;
    } else if (tipo == tipo_chave::Telefone) {
        if (!kTelefone.match(c).hasMatch())
            return MsgTelefone;
    } else if (tipo == tipo_chave::Aleatoria) {
        if (!kAleatoria.match(c).hasMatch())
            return MsgAleatoria;
    }
    return std::nullopt;
}

} // namespace torka::modalidades
