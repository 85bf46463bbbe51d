#include "finance/treasury/modalities/RegrasPix.h"

namespace torka::modalidades {

namespace {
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
    if (const std::optional<QString> r = ConfereChave(tipo, chave))
        return Erro(*r);
    if (!chave.trimmed().isEmpty())
        linha.Define(QStringLiteral("CHAVE_PIX"), Variant(NormalizaChave(tipo, chave)));
    return std::nullopt;
}
} // namespace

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
