#include "finance/treasury/modalities/ChavePix.h"

#include "finance/treasury/modalities/DocumentoFavorecido.h"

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

bool TemTipo(const LinhaModalidade& l) { return !l.Vazio(QStringLiteral("TIPO_CHAVE")); }

void AjustaTipoConta(LinhaModalidade& linha)
{
    const QString t = linha.Texto(QStringLiteral("TIPO_CONTA")).trimmed();
    if (t == QLatin1String("1"))
        linha.Define(QStringLiteral("TIPO_CONTA"), Variant(QStringLiteral("01")));
    else if (t == QLatin1String("2"))
        linha.Define(QStringLiteral("TIPO_CONTA"), Variant(QStringLiteral("02")));
}

// Steps shared by both forms: the key is there and has its form; then it is stored
// normalised.
Resultado ChaveInformadaEValida(LinhaModalidade& linha)
{
    const QString tipo = linha.Texto(QStringLiteral("TIPO_CHAVE")).trimmed();
    const QString chave = linha.Texto(QStringLiteral("CHAVE_PIX"));
    if (!tipo.isEmpty() && chave.trimmed().isEmpty())
        return Advertencia(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."));
    if (Resultado r = ConfereChave(tipo, chave))
        return r;
    if (!chave.trimmed().isEmpty())
        linha.Define(QStringLiteral("CHAVE_PIX"), Variant(NormalizaChave(tipo, chave)));
    return std::nullopt;
}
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

Resultado ConfereChave(const QString& tipo, const QString& chave)
{
    if (chave.trimmed().isEmpty())
        return std::nullopt;
    const QString c = NormalizaChave(tipo, chave);
    if (tipo == tipo_chave::Email) {
        if (!c.contains(u'@') || c.size() > 77 || !kEmail.match(c).hasMatch())
            return Erro(MsgEmail);
    } else if (tipo == tipo_chave::CpfCnpj) {
        if (c.size() != 11 && c.size() != 14)
            return Erro(MsgCpfCnpjTamanho);
        if (!ValidaCpfOuCnpj(c))
            return Erro(MsgCpfCnpjDigito);
    } else if (tipo == tipo_chave::Telefone) {
        if (!kTelefone.match(c).hasMatch())
            return Erro(MsgTelefone);
    } else if (tipo == tipo_chave::Aleatoria) {
        if (!kAleatoria.match(c).hasMatch())
            return Erro(MsgAleatoria);
    }
    return std::nullopt;
}

Resultado RegrasPix45(LinhaModalidade& linha, FormaPix forma)
{
    const bool tipo = TemTipo(linha);
    if (forma == FormaPix::Bradesco) {
        if (Resultado r = ChaveInformadaEValida(linha))
            return r;
        AjustaTipoConta(linha);
        const bool chave = !linha.Vazio(QStringLiteral("CHAVE_PIX"));
        const bool conta = !linha.Vazio(QStringLiteral("TIPO_CONTA"));
        const bool servico = !linha.Vazio(QStringLiteral("FINALIDADE_DOC"));
        if (!tipo || (!chave && !conta) || (!conta && !servico) || !servico)
            return Advertencia(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                                              "obrigatórios para a modalidade 45.\r\nFavor Verificar!"));
        return std::nullopt;
    }
    // Itaú: the key's presence, the account type, then the key's form.
    if (tipo && linha.Vazio(QStringLiteral("CHAVE_PIX")))
        return Advertencia(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."));
    AjustaTipoConta(linha);
    if (Resultado r = ChaveInformadaEValida(linha))
        return r;
    const bool chave = !linha.Vazio(QStringLiteral("CHAVE_PIX"));
    const bool servico = !linha.Vazio(QStringLiteral("FINALIDADE_DOC"));
    if (!tipo || (!chave && !servico) || !servico)
        return Advertencia(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a "
                                          "modalidade 45.\r\nFavor Verificar!"));
    return std::nullopt;
}

Resultado RegrasPix47(LinhaModalidade& linha, FormaPix forma)
{
    AjustaTipoConta(linha);
    const bool qr = !linha.Vazio(QStringLiteral("PIX_QRCODE"));
    const bool conta = !linha.Vazio(QStringLiteral("TIPO_CONTA"));
    const bool servico = !linha.Vazio(QStringLiteral("FINALIDADE_DOC"));
    if (forma == FormaPix::Bradesco) {
        if (!qr || (!qr && !conta) || (!conta && !servico) || !servico)
            return Advertencia(QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios "
                                              "para a modalidade 47.\r\nFavor Verificar!"));
        return std::nullopt;
    }
    if (!qr || !servico)
        return Advertencia(QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade "
                                          "47.\r\nFavor Verificar!"));
    return std::nullopt;
}

Resultado RegrasPixBanrisul(const LinhaModalidade& linha, bool camaraPix)
{
    const QString modalidade = linha.Texto(QStringLiteral("MODALIDADE_PAGAMENTO")).trimmed();
    const QString forma = QStringLiteral("\"Transferências via PIX\"");
    if (camaraPix && modalidade != codigo::PixChave)
        return Recusa{QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = ") + forma,
                      FormaMensagem::CaixaPix, FocoRecusa::Nenhum};
    if (modalidade == codigo::PixChave) {
        const int indice = IndiceTipoChave(linha.Texto(QStringLiteral("TIPO_CHAVE")));
        if (indice < 0)
            return Recusa{QStringLiteral("Atenção: para Forma de Lançamento = ") + forma
                              + QStringLiteral(" é obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique"),
                          FormaMensagem::CaixaPix, FocoRecusa::Nenhum};
        if (indice < 4 && linha.Vazio(QStringLiteral("CHAVE_PIX")))
            return Recusa{QStringLiteral("Atenção: para Forma de Lançamento = ") + forma
                              + QStringLiteral(" é obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique"),
                          FormaMensagem::CaixaPix, FocoRecusa::Nenhum};
    }
    return std::nullopt;
}

} // namespace torka::modalidades
