// The defaults a modality row takes from its title: the favoured party, Itaú's drawer and
// payer, and the name and document kept only where the paying bank's tab shows them.
#include "finance/treasury/modalities/ArranjoModalidade.h"

namespace torka::modalidades {

std::vector<EscritaArranjo> DefaultsDoTitulo(int banco, const QString& leiaute, bool inserindo, const FornecedorDoTitulo& fornecedor,
                                             const std::function<bool(const QString&)>& visivel,
                                             const std::function<QString(const QString&)>& valor,
                                             const std::function<std::optional<EmpresaDoTitulo>()>& empresa)
{
    std::vector<EscritaArranjo> r;
    std::map<QString, QString> linha;
    auto le = [&](const char* coluna) {
        const auto i = linha.find(QLatin1String(coluna));
        return i != linha.end() ? i->second : valor(QLatin1String(coluna));
    };
    auto vazio = [&](const char* coluna) { return le(coluna).trimmed().isEmpty(); };
    auto escreve = [&](const char* coluna, const QString& v) {
        linha[QLatin1String(coluna)] = v;
        r.push_back({QLatin1String(coluna), v.isEmpty() ? Variant() : Variant(v), false, false});
    };
    auto algum = [&](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (visivel(QLatin1String(n)))
                return true;
        return false;
    };
    const bool itau = visivel(QStringLiteral("pnlFavorecidoItau"));
    // 1. The favoured name from the supplier.
    if (inserindo && vazio("RAZAO_SOCIAL_FAVORECIDO") &&
        algum({"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander", "pnlFavorecidoUnb",
               "pnlFavorecidoCtb", "PnlFavorecidoSicoob", "TabBradesco", "TabBradescoCNAB240", "TabHSBC"}))
        escreve("RAZAO_SOCIAL_FAVORECIDO", fornecedor.razaoSocial);
    // 2. Itaú's drawer from the favoured party, its payer from the title's local company.
    if (itau) {
        const std::optional<EmpresaDoTitulo> e = empresa ? empresa() : std::nullopt;
        if (vazio("RAZAO_SOCIAL_SACADOR"))
            escreve("RAZAO_SOCIAL_SACADOR", le("RAZAO_SOCIAL_FAVORECIDO"));
        if (e && vazio("RAZAO_SOCIAL_PAGADOR")) {
            escreve("RAZAO_SOCIAL_PAGADOR", e->razaoSocial);
            escreve("TIPO_PESSOA_PAGADOR", e->tipoPessoa);
            escreve("CNPJ_CPF_PAGADOR", e->cgc);
        }
    }
    // 3. The favoured document from the supplier. A supplier without a document leaves the
    // person type as the row has it.
    if (inserindo && vazio("CNPJ_CPF_FAVORECIDO") && !fornecedor.cgc.trimmed().isEmpty() &&
        algum({"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb",
               "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander", "pnlFavorecidoBradesco", "PnlFavorecidoSicoob"})) {
        escreve("TIPO_PESSOA_FAVORECIDO", fornecedor.tipoPessoa);
        escreve("CNPJ_CPF_FAVORECIDO", fornecedor.cgc);
    }
    // 4. Itaú's drawer's document, as the favoured party's stands now.
    if (itau && vazio("CNPJ_CPF_SACADOR")) {
        escreve("TIPO_PESSOA_SACADOR", le("TIPO_PESSOA_FAVORECIDO"));
        escreve("CNPJ_CPF_SACADOR", le("CNPJ_CPF_FAVORECIDO"));
    }
    if (!inserindo) {
        // Only what was empty: a drawer's value already there stays.
        return r;
    }
    // 5. The title's favoured party and its account, over the supplier's.
    if (fornecedor.codigoFavorecido != 0) {
        escreve("TIPO_PESSOA_FAVORECIDO", fornecedor.tipoPessoa);
        escreve("CNPJ_CPF_FAVORECIDO", fornecedor.cgcFavorecido);
        escreve("CODIGO_BANCO_FORNECEDOR", fornecedor.bancoFavorecido);
        escreve("CODIGO_AGENCIA_FORNECEDOR", fornecedor.agenciaFavorecido);
        escreve("CONTA_CORRENTE_FORNECEDOR", fornecedor.contaFavorecido);
        escreve("DIGITO_AGENCIA_FORNECEDOR", fornecedor.digitoAgenciaFavorecido);
        escreve("DIGITO_CONTA_FORNECEDOR", fornecedor.digitoContaFavorecido);
        escreve("RAZAO_SOCIAL_FAVORECIDO", fornecedor.razaoFavorecido);
    }
    const bool cnab240 = leiaute.trimmed() == QLatin1String("CNAB 240");
    const struct {
        int banco;
        int cnab240;
        const char* nome;
        const char* documento;
    } kLugares[] = {{341, -1, "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
                    {237, 0, "TabBradesco", "TabBradesco"},
                    {237, 1, "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
                    {1, -1, "pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
                    {33, -1, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
                    {41, -1, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido"},
                    {422, -1, "PnlSafraFavorecido", "PnlSafraFavorecido"},
                    {356, -1, "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
                    {409, -1, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"},
                    {745, -1, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
                    {399, -1, "TabHSBC", "TabHSBC"},
                    {637, -1, "pnlSofisaFavorecido", "pnlSofisaFavorecido"},
                    {756, -1, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob"}};
    // 6 and 7. Name and document kept only where the tab shows them.
    for (const auto& l : kLugares) {
        if (l.banco != banco || (l.cnab240 >= 0 && (l.cnab240 == 1) != cnab240))
            continue;
        if (!vazio("RAZAO_SOCIAL_FAVORECIDO") && !visivel(QLatin1String(l.nome)))
            escreve("RAZAO_SOCIAL_FAVORECIDO", QString());
        if (!vazio("CNPJ_CPF_FAVORECIDO") && !visivel(QLatin1String(l.documento))) {
            escreve("TIPO_PESSOA_FAVORECIDO", QString());
            escreve("CNPJ_CPF_FAVORECIDO", QString());
        }
    }
    return r;
}

} // namespace torka::modalidades
