#!/usr/bin/env python3
"""Writes the sample return files of this folder from the banks' public record
layouts (FEBRABAN CNAB 240 v. 089, Itau SISPAG, Bradesco Multipag 240 and 500,
Banco do Brasil, Santander, and the Unibanco and Safra layouts).

Every record is described field by field over its whole length, so a sample
line is written the way a bank writes it, not from the positions the readers
take. Run it from this folder after changing a sample; the expected rows
(*.rows) are written by hand beside each file.
"""

# (name, first position, width, kind): kind N is zero-filled digits, A blank-filled text.

FEBRABAN_FILE_HEADER = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("cnab1", 9, 9, "A"),
    ("tipo_inscricao", 18, 1, "N"), ("inscricao", 19, 14, "N"), ("convenio", 33, 20, "A"),
    ("agencia", 53, 5, "N"), ("dv_agencia", 58, 1, "A"), ("conta", 59, 12, "N"), ("dv_conta", 71, 1, "A"),
    ("dv_ag_conta", 72, 1, "A"), ("empresa", 73, 30, "A"), ("nome_banco", 103, 30, "A"), ("cnab2", 133, 10, "A"),
    ("remessa_retorno", 143, 1, "N"), ("data_geracao", 144, 8, "N"), ("hora_geracao", 152, 6, "N"),
    ("sequencial", 158, 6, "N"), ("versao", 164, 3, "N"), ("densidade", 167, 5, "N"),
    ("reservado_banco", 172, 20, "A"), ("reservado_empresa", 192, 20, "A"), ("cnab3", 212, 29, "A"),
]
FEBRABAN_BATCH_HEADER = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("operacao", 9, 1, "A"),
    ("servico", 10, 2, "N"), ("forma", 12, 2, "N"), ("versao", 14, 3, "N"), ("cnab1", 17, 1, "A"),
    ("tipo_inscricao", 18, 1, "N"), ("inscricao", 19, 14, "N"), ("convenio", 33, 20, "A"),
    ("agencia", 53, 5, "N"), ("dv_agencia", 58, 1, "A"), ("conta", 59, 12, "N"), ("dv_conta", 71, 1, "A"),
    ("dv_ag_conta", 72, 1, "A"), ("empresa", 73, 30, "A"), ("mensagem", 103, 40, "A"), ("logradouro", 143, 30, "A"),
    ("numero", 173, 5, "N"), ("complemento", 178, 15, "A"), ("cidade", 193, 20, "A"), ("cep", 213, 8, "N"),
    ("uf", 221, 2, "A"), ("indicativo_forma", 223, 2, "N"), ("cnab2", 225, 6, "A"), ("ocorrencias", 231, 10, "A"),
]
FEBRABAN_SEGMENT_A = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("nsr", 9, 5, "N"), ("segmento", 14, 1, "A"),
    ("movimento", 15, 1, "N"), ("instrucao", 16, 2, "N"), ("camara", 18, 3, "N"), ("banco_favorecido", 21, 3, "N"),
    ("agencia", 24, 5, "N"), ("dv_agencia", 29, 1, "A"), ("conta", 30, 12, "N"), ("dv_conta", 42, 1, "A"),
    ("dv_ag_conta", 43, 1, "A"), ("favorecido", 44, 30, "A"), ("seu_numero", 74, 20, "A"),
    ("data_pagamento", 94, 8, "N"), ("moeda", 102, 3, "A"), ("quantidade_moeda", 105, 15, "N"),
    ("valor_pagamento", 120, 15, "N"), ("nosso_numero", 135, 20, "A"), ("data_real", 155, 8, "N"),
    ("valor_real", 163, 15, "N"), ("informacao2", 178, 40, "A"), ("finalidade_doc", 218, 2, "A"),
    ("finalidade_ted", 220, 5, "A"), ("finalidade_complementar", 225, 2, "A"), ("cnab1", 227, 3, "A"),
    ("aviso", 230, 1, "N"), ("ocorrencias", 231, 10, "A"),
]
FEBRABAN_SEGMENT_B = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("nsr", 9, 5, "N"), ("segmento", 14, 1, "A"),
    ("cnab1", 15, 3, "A"), ("tipo_inscricao", 18, 1, "N"), ("inscricao", 19, 14, "N"), ("logradouro", 33, 30, "A"),
    ("numero", 63, 5, "N"), ("complemento", 68, 15, "A"), ("bairro", 83, 15, "A"), ("cidade", 98, 20, "A"),
    ("cep", 118, 8, "N"), ("uf", 126, 2, "A"), ("vencimento", 128, 8, "N"), ("valor_documento", 136, 15, "N"),
    ("abatimento", 151, 15, "N"), ("desconto", 166, 15, "N"), ("mora", 181, 15, "N"), ("multa", 196, 15, "N"),
    ("codigo_favorecido", 211, 15, "A"), ("aviso", 226, 1, "N"), ("siape", 227, 6, "N"), ("ispb", 233, 8, "N"),
]
FEBRABAN_SEGMENT_J = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("nsr", 9, 5, "N"), ("segmento", 14, 1, "A"),
    ("movimento", 15, 1, "N"), ("instrucao", 16, 2, "N"), ("codigo_barras", 18, 44, "N"), ("cedente", 62, 30, "A"),
    ("vencimento", 92, 8, "N"), ("valor_titulo", 100, 15, "N"), ("desconto", 115, 15, "N"), ("mora", 130, 15, "N"),
    ("data_pagamento", 145, 8, "N"), ("valor_pagamento", 153, 15, "N"), ("quantidade_moeda", 168, 15, "N"),
    ("seu_numero", 183, 20, "A"), ("nosso_numero", 203, 20, "A"), ("moeda", 223, 2, "N"), ("cnab1", 225, 6, "A"),
    ("ocorrencias", 231, 10, "A"),
]
FEBRABAN_SEGMENT_J52 = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("nsr", 9, 5, "N"), ("segmento", 14, 1, "A"),
    ("cnab1", 15, 1, "A"), ("movimento", 16, 2, "N"), ("identificador", 18, 2, "N"),
    ("pagador_tipo", 20, 1, "N"), ("pagador_inscricao", 21, 15, "N"), ("pagador_nome", 36, 40, "A"),
    ("beneficiario_tipo", 76, 1, "N"), ("beneficiario_inscricao", 77, 15, "N"), ("beneficiario_nome", 92, 40, "A"),
    ("sacador_tipo", 132, 1, "N"), ("sacador_inscricao", 133, 15, "N"), ("sacador_nome", 148, 40, "A"),
    ("cnab2", 188, 53, "A"),
]
FEBRABAN_SEGMENT_O = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("nsr", 9, 5, "N"), ("segmento", 14, 1, "A"),
    ("movimento", 15, 1, "N"), ("instrucao", 16, 2, "N"), ("codigo_barras", 18, 44, "N"),
    ("concessionaria", 62, 30, "A"), ("vencimento", 92, 8, "N"), ("data_pagamento", 100, 8, "N"),
    ("valor_pagamento", 108, 15, "N"), ("seu_numero", 123, 20, "A"), ("nosso_numero", 143, 20, "A"),
    ("cnab1", 163, 68, "A"), ("ocorrencias", 231, 10, "A"),
]
FEBRABAN_BATCH_TRAILER = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("cnab1", 9, 9, "A"),
    ("quantidade_registros", 18, 6, "N"), ("somatoria_valores", 24, 18, "N"), ("somatoria_moedas", 42, 18, "N"),
    ("aviso_debito", 60, 6, "N"), ("cnab2", 66, 165, "A"), ("ocorrencias", 231, 10, "A"),
]
FEBRABAN_FILE_TRAILER = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("cnab1", 9, 9, "A"),
    ("quantidade_lotes", 18, 6, "N"), ("quantidade_registros", 24, 6, "N"), ("contas_conciliacao", 30, 6, "N"),
    ("cnab2", 36, 205, "A"),
]

# Itau SISPAG (and the same shape of segment O in Bradesco Multipag).
ITAU_FILE_HEADER = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("brancos1", 9, 6, "A"),
    ("layout", 15, 3, "N"), ("tipo_inscricao", 18, 1, "N"), ("inscricao", 19, 14, "N"), ("brancos2", 33, 20, "A"),
    ("agencia", 53, 5, "N"), ("brancos3", 58, 1, "A"), ("conta", 59, 12, "N"), ("brancos4", 71, 1, "A"),
    ("dac", 72, 1, "N"), ("empresa", 73, 30, "A"), ("nome_banco", 103, 30, "A"), ("brancos5", 133, 10, "A"),
    ("remessa_retorno", 143, 1, "N"), ("data_geracao", 144, 8, "N"), ("hora_geracao", 152, 6, "N"),
    ("zeros", 158, 9, "N"), ("densidade", 167, 5, "N"), ("brancos6", 172, 69, "A"),
]
ITAU_BATCH_HEADER = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("operacao", 9, 1, "A"),
    ("servico", 10, 2, "N"), ("forma", 12, 2, "N"), ("layout", 14, 3, "N"), ("brancos1", 17, 1, "A"),
    ("tipo_inscricao", 18, 1, "N"), ("inscricao", 19, 14, "N"), ("identificacao", 33, 4, "A"),
    ("brancos2", 37, 16, "A"), ("agencia", 53, 5, "N"), ("brancos3", 58, 1, "A"), ("conta", 59, 12, "N"),
    ("brancos4", 71, 1, "A"), ("dac", 72, 1, "N"), ("empresa", 73, 30, "A"), ("finalidade", 103, 30, "A"),
    ("historico", 133, 10, "A"), ("endereco", 143, 30, "A"), ("numero", 173, 5, "N"), ("complemento", 178, 15, "A"),
    ("cidade", 193, 20, "A"), ("cep", 213, 8, "N"), ("uf", 221, 2, "A"), ("brancos5", 223, 8, "A"),
    ("ocorrencias", 231, 10, "A"),
]
ITAU_SEGMENT_A = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("nsr", 9, 5, "N"), ("segmento", 14, 1, "A"),
    ("movimento", 15, 3, "N"), ("camara", 18, 3, "N"), ("banco_favorecido", 21, 3, "N"),
    # Agencia e conta: 24-28 agencia, 29 branco, 30-41 conta, 42 branco, 43 DAC.
    ("agencia", 24, 5, "N"), ("branco1", 29, 1, "A"), ("conta", 30, 12, "N"), ("branco2", 42, 1, "A"),
    ("dac", 43, 1, "A"), ("favorecido", 44, 30, "A"), ("seu_numero", 74, 20, "A"), ("data_pagamento", 94, 8, "N"),
    ("moeda", 102, 3, "A"), ("ispb", 105, 15, "N"), ("valor_pagamento", 120, 15, "N"),
    ("nosso_numero", 135, 15, "A"), ("brancos3", 150, 5, "A"), ("data_efetiva", 155, 8, "N"),
    ("valor_efetivo", 163, 15, "N"), ("finalidade", 178, 18, "A"), ("brancos4", 196, 2, "A"),
    ("documento", 198, 6, "N"), ("inscricao_favorecido", 204, 14, "N"), ("finalidade_doc", 218, 2, "A"),
    ("finalidade_ted", 220, 5, "A"), ("brancos5", 225, 5, "A"), ("aviso", 230, 1, "N"), ("ocorrencias", 231, 10, "A"),
]
ITAU_SEGMENT_J = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("nsr", 9, 5, "N"), ("segmento", 14, 1, "A"),
    ("movimento", 15, 3, "N"), ("codigo_barras", 18, 44, "N"), ("favorecido", 62, 30, "A"),
    ("vencimento", 92, 8, "N"), ("valor_titulo", 100, 15, "N"), ("descontos", 115, 15, "N"),
    ("acrescimos", 130, 15, "N"), ("data_pagamento", 145, 8, "N"), ("valor_pagamento", 153, 15, "N"),
    ("zeros", 168, 15, "N"), ("seu_numero", 183, 20, "A"), ("brancos1", 203, 13, "A"),
    ("nosso_numero", 216, 15, "A"), ("ocorrencias", 231, 10, "A"),
]
ITAU_SEGMENT_O = [
    ("banco", 1, 3, "N"), ("lote", 4, 4, "N"), ("registro", 8, 1, "N"), ("nsr", 9, 5, "N"), ("segmento", 14, 1, "A"),
    ("movimento", 15, 3, "N"), ("codigo_barras", 18, 48, "A"), ("nome", 66, 30, "A"), ("vencimento", 96, 8, "N"),
    ("moeda", 104, 3, "A"), ("quantidade_moeda", 107, 15, "N"), ("valor_a_pagar", 122, 15, "N"),
    ("data_pagamento", 137, 8, "N"), ("valor_pago", 145, 15, "N"), ("brancos1", 160, 15, "A"),
    ("seu_numero", 175, 20, "A"), ("brancos2", 195, 21, "A"), ("nosso_numero", 216, 15, "A"),
    ("ocorrencias", 231, 10, "A"),
]

# Bradesco Multipag 500 positions (Pagamento a Fornecedores).
BRADESCO500_HEADER = [
    ("registro", 1, 1, "N"), ("codigo_comunicacao", 2, 8, "N"), ("tipo_inscricao", 10, 1, "N"),
    ("inscricao", 11, 15, "N"), ("empresa", 26, 40, "A"), ("servico", 66, 2, "N"), ("origem", 68, 1, "N"),
    ("numero_remessa", 69, 5, "N"), ("numero_retorno", 74, 5, "N"), ("data_gravacao", 79, 8, "N"),
    ("hora_gravacao", 87, 6, "N"), ("densidade", 93, 5, "A"), ("unidade_densidade", 98, 3, "A"),
    ("modulo", 101, 5, "A"), ("tipo_processamento", 106, 1, "N"), ("reservado_empresa", 107, 74, "A"),
    ("reservado_banco", 181, 80, "A"), ("reservado2", 261, 217, "A"), ("numero_lista", 478, 9, "N"),
    ("reservado3", 487, 8, "A"), ("sequencial", 495, 6, "N"),
]
BRADESCO500_DETAIL = [
    ("registro", 1, 1, "N"), ("tipo_inscricao", 2, 1, "N"), ("inscricao", 3, 15, "N"), ("favorecido", 18, 30, "A"),
    ("endereco", 48, 40, "A"), ("cep", 88, 8, "N"), ("banco", 96, 3, "N"), ("agencia", 99, 5, "N"),
    ("dv_agencia", 104, 1, "A"), ("conta", 105, 13, "N"), ("dv_conta", 118, 2, "A"), ("numero_pagamento", 120, 16, "A"),
    ("carteira", 136, 3, "N"), ("nosso_numero", 139, 12, "N"), ("seu_numero", 151, 15, "A"),
    ("vencimento", 166, 8, "N"), ("emissao", 174, 8, "N"), ("limite_desconto", 182, 8, "N"), ("zero", 190, 1, "N"),
    ("fator_vencimento", 191, 4, "N"), ("valor_documento", 195, 10, "N"), ("valor_pagamento", 205, 15, "N"),
    ("desconto", 220, 15, "N"), ("acrescimo", 235, 15, "N"), ("tipo_documento", 250, 2, "N"),
    ("nota_fiscal", 252, 10, "N"), ("serie", 262, 2, "A"), ("modalidade", 264, 2, "N"),
    ("data_efetivacao", 266, 8, "N"), ("moeda", 274, 3, "A"), ("situacao_agendamento", 277, 2, "N"),
    ("informacao_retorno", 279, 10, "A"), ("tipo_movimento", 289, 1, "N"), ("codigo_movimento", 290, 2, "N"),
    ("horario_consulta", 292, 4, "A"), ("saldo", 296, 15, "N"), ("taxa", 311, 15, "N"), ("reservado1", 326, 6, "A"),
    ("sacador", 332, 40, "A"), ("reservado2", 372, 1, "A"), ("nivel_informacao", 373, 1, "A"),
    ("informacoes", 374, 40, "A"), ("area_empresa", 414, 2, "N"), ("uso_empresa", 416, 35, "A"),
    ("reservado3", 451, 22, "A"), ("codigo_lancamento", 473, 5, "N"), ("reservado4", 478, 1, "A"),
    ("tipo_conta", 479, 1, "N"), ("conta_complementar", 480, 7, "N"), ("reservado5", 487, 8, "A"),
    ("sequencial", 495, 6, "N"),
]
BRADESCO500_TRAILER = [
    ("registro", 1, 1, "N"), ("quantidade", 2, 6, "N"), ("total", 8, 17, "N"), ("reservado", 25, 470, "A"),
    ("sequencial", 495, 6, "N"),
]

# Unibanco payment return (500 positions): header, details of type 1 and 2, trailer.
UNIBANCO_HEADER = [("registro", 1, 1, "N"), ("empresa", 2, 30, "A"), ("data", 32, 6, "N"), ("reservado", 38, 463, "A")]
UNIBANCO_TRAILER = [("registro", 1, 1, "N"), ("quantidade", 2, 6, "N"), ("reservado", 8, 493, "A")]
UNIBANCO_TYPE2_CREDIT = [
    ("registro", 1, 1, "N"), ("reservado1", 2, 42, "A"), ("banco", 44, 4, "N"), ("agencia", 48, 4, "N"),
    ("conta", 52, 10, "N"), ("reservado2", 62, 3, "A"), ("tipo_pagamento", 65, 1, "N"), ("valor", 66, 13, "N"),
    ("numero_pagamento", 79, 15, "A"), ("reservado3", 94, 12, "A"), ("favorecido", 106, 30, "A"),
    ("reservado4", 136, 117, "A"), ("vencimento", 253, 6, "N"), ("reservado5", 259, 65, "A"),
    ("dv_agencia", 324, 1, "A"), ("dv_conta", 325, 1, "A"), ("reservado6", 326, 25, "A"),
    ("data_pagamento", 351, 6, "N"), ("reservado7", 357, 19, "A"), ("status", 376, 2, "N"),
    ("reservado8", 378, 6, "A"), ("ocorrencia1", 384, 2, "A"), ("ocorrencia2", 386, 2, "A"),
    ("ocorrencia3", 388, 2, "A"), ("reservado9", 390, 10, "A"), ("ocorrencia4", 400, 2, "A"),
    ("ocorrencia5", 402, 2, "A"), ("reservado10", 404, 97, "A"),
]

# Safra payment return (400 positions).
SAFRA_HEADER = [("registro", 1, 1, "N"), ("tipo_arquivo", 2, 1, "N"), ("literal", 3, 7, "A"), ("reservado", 10, 391, "A")]
SAFRA_TRAILER = [("registro", 1, 1, "N"), ("reservado", 2, 399, "A")]
SAFRA_DETAIL_L = [
    ("registro", 1, 1, "N"), ("reservado1", 2, 36, "A"), ("tipo_item", 38, 1, "A"), ("numero_pagamento", 39, 24, "N"),
    ("inscricao", 63, 14, "N"), ("reservado2", 77, 3, "A"), ("numero_titulo", 80, 10, "A"), ("reservado3", 90, 18, "A"),
    ("tipo_registro", 108, 1, "A"), ("ocorrencia", 109, 2, "A"), ("reservado4", 111, 10, "A"),
    ("numero_transferencia", 121, 15, "N"), ("reservado5", 136, 11, "A"), ("vencimento", 147, 6, "N"),
    ("valor_documento", 153, 13, "N"), ("ocorrencia_complementar", 166, 3, "A"), ("ocorrencias_adicionais", 169, 49, "A"),
    ("valor_pago", 218, 13, "N"), ("reservado6", 231, 16, "A"), ("banco", 247, 3, "N"), ("agencia", 250, 7, "N"),
    ("reservado7", 257, 3, "A"), ("conta", 260, 10, "N"), ("reservado8", 270, 26, "A"), ("favorecido", 296, 30, "A"),
    ("reservado9", 326, 59, "A"), ("data_pagamento", 385, 6, "N"), ("reservado10", 391, 10, "A"),
]


def check(layout, length):
    nxt = 1
    for name, pos, width, kind in layout:
        assert pos == nxt, (name, pos, nxt)
        nxt = pos + width
    assert nxt == length + 1, (layout[-1], nxt, length)


def record(table, length, **values):
    check(table, length)
    names = {f[0] for f in table}
    for key in values:
        assert key in names, key
    out = ""
    for name, pos, width, kind in table:
        value = str(values.get(name, ""))
        if kind == "N":
            value = value.rjust(width, "0")
        else:
            value = value[:width].ljust(width)  # a longer text is cut, as the bank does
        assert len(value) == width, (name, value)
        out += value
    assert len(out) == length
    return out


def write(name, lines):
    with open(name, "wb") as f:
        for line in lines:
            f.write(line.encode("cp1252") + b"\r\n")


def cnab240(bank, header_layout=FEBRABAN_FILE_HEADER, batch_layout=FEBRABAN_BATCH_HEADER, **header):
    values = dict(banco=bank, lote=0, registro=0, tipo_inscricao=2, inscricao="12345678000199",
                  empresa="EMPRESA PAGADORA LTDA", remessa_retorno=2, data_geracao="16032024",
                  hora_geracao="101500")
    values.update(header)
    return record(header_layout, 240, **values)


def batch_header(bank, lot, service, form, layout=FEBRABAN_BATCH_HEADER):
    return record(layout, 240, banco=bank, lote=lot, registro=1, operacao="C", servico=service, forma=form,
                  tipo_inscricao=2, inscricao="12345678000199", empresa="EMPRESA PAGADORA LTDA")


def batch_trailer(bank, lot, count, total):
    return record(FEBRABAN_BATCH_TRAILER, 240, banco=bank, lote=lot, registro=5, quantidade_registros=count,
                  somatoria_valores=total)


def file_trailer(bank, lots, count):
    return record(FEBRABAN_FILE_TRAILER, 240, banco=bank, lote=9999, registro=9, quantidade_lotes=lots,
                  quantidade_registros=count)


def seg(layout, bank, lot, nsr, segment, **values):
    return record(layout, 240, banco=bank, lote=lot, registro=3, nsr=nsr, segmento=segment, **values)


def febraban_file(name, bank, **header):
    A, B, J, J52, O = FEBRABAN_SEGMENT_A, FEBRABAN_SEGMENT_B, FEBRABAN_SEGMENT_J, FEBRABAN_SEGMENT_J52, FEBRABAN_SEGMENT_O
    lines = [cnab240(bank, versao="089", **header)]
    # Lot 1: credits in account (service 20, form 01 credit in account, 41 TED).
    lines.append(batch_header(bank, 1, 20, 41))
    lines.append(seg(A, bank, 1, 1, "A", camara="018", banco_favorecido=341, agencia=1234, dv_agencia="5",
                     conta=67890, dv_conta="1", favorecido="JOSÉ DA SILVA MATERIAIS", seu_numero="D101",
                     data_pagamento="15032024", moeda="BRL", valor_pagamento=150000, nosso_numero="BCO0000001",
                     data_real="15032024", valor_real=150000, ocorrencias="00"))
    lines.append(seg(B, bank, 1, 2, "B", tipo_inscricao=2, inscricao="98765432000110", logradouro="RUA DAS FLORES",
                     numero=100, cidade="SAO PAULO", cep="01001000", uf="SP"))
    lines.append(seg(A, bank, 1, 3, "A", camara="018", banco_favorecido=237, agencia=4321, dv_agencia="0",
                     conta=5555, dv_conta="X", favorecido="TRANSPORTES RAPIDOS DO SUL LTDA ME", seu_numero="D102",
                     data_pagamento="15032024", moeda="BRL", valor_pagamento=98765, data_real="00000000",
                     valor_real=0, ocorrencias="AGAH"))
    lines.append(seg(B, bank, 1, 4, "B", tipo_inscricao=2, inscricao="11222333000181"))
    lines.append(batch_trailer(bank, 1, 6, 150000))
    # Lot 2: boletos (service 20, form 31).
    lines.append(batch_header(bank, 2, 20, 31))
    lines.append(seg(J, bank, 2, 1, "J", codigo_barras="34191976100000250001090000000123456789012000",
                     cedente="PAPELARIA CENTRAL", vencimento="20032024", valor_titulo=25000,
                     data_pagamento="20032024", valor_pagamento=25000, seu_numero="D103",
                     nosso_numero="B00000000000000001", moeda=9, ocorrencias="00"))
    lines.append(seg(J52, bank, 2, 2, "J", movimento=0, identificador=52, pagador_tipo=2,
                     pagador_inscricao="012345678000199", pagador_nome="EMPRESA PAGADORA LTDA",
                     beneficiario_tipo=2, beneficiario_inscricao="022333444000155",
                     beneficiario_nome="PAPELARIA CENTRAL"))
    lines.append(batch_trailer(bank, 2, 4, 25000))
    # Lot 3: utilities with bar code (service 20, form 11).
    lines.append(batch_header(bank, 3, 20, 11))
    lines.append(seg(O, bank, 3, 1, "O", codigo_barras="83640000001234500481001234567890123456789012",
                     concessionaria="CIA DE SANEAMENTO", vencimento="25032024", data_pagamento="25032024",
                     valor_pagamento=12345, seu_numero="D104", ocorrencias="00"))
    lines.append(batch_trailer(bank, 3, 3, 12345))
    lines.append(file_trailer(bank, 3, len(lines) + 1))
    write(name, lines)


def multipag_file():
    bank = 237
    A, J, J52, O = FEBRABAN_SEGMENT_A, FEBRABAN_SEGMENT_J, FEBRABAN_SEGMENT_J52, ITAU_SEGMENT_O
    lines = [cnab240(bank, versao="089", convenio="00000000000000123456")]
    lines.append(batch_header(bank, 1, 20, 3))
    lines.append(seg(A, bank, 1, 1, "A", camara="700", banco_favorecido=1, agencia=3030, dv_agencia="1",
                     conta=404040, dv_conta="2", favorecido="COMERCIAL AGUA BOA LTDA", seu_numero="0000000201",
                     data_pagamento="05042024", moeda="BRL", valor_pagamento=220050, data_real="05042024",
                     valor_real=220050, ocorrencias="00"))
    lines.append(batch_trailer(bank, 1, 3, 220050))
    lines.append(batch_header(bank, 2, 20, 31))
    lines.append(seg(J, bank, 2, 1, "J", codigo_barras="00190000090123456789012345678901234567890123",
                     cedente="GRAFICA IMPRESSA", vencimento="08042024", valor_titulo=31000, data_pagamento="08042024",
                     valor_pagamento=31000, seu_numero="202", moeda=9, ocorrencias="00"))
    lines.append(seg(J52, bank, 2, 2, "J", movimento=0, identificador=52, pagador_tipo=2,
                     pagador_inscricao="012345678000199", pagador_nome="EMPRESA PAGADORA LTDA"))
    lines.append(batch_trailer(bank, 2, 4, 31000))
    lines.append(batch_header(bank, 3, 20, 11))
    # Multipag's segment O: name 66-95, due date 96-103, amount 122-136, payment
    # date 137-144, "seu numero" 175-194.
    lines.append(record(O, 240, banco=bank, lote=3, registro=3, nsr=1, segmento="O", movimento=0,
                        codigo_barras="846700000017435900240209024050002435842210108119", nome="ELETRICIDADE DO ESTADO",
                        vencimento="10042024", moeda="REA", valor_a_pagar=17435, data_pagamento="10042024",
                        valor_pago=17435, seu_numero="203", ocorrencias="00"))
    lines.append(batch_trailer(bank, 3, 3, 17435))
    lines.append(file_trailer(bank, 3, len(lines) + 1))
    write("bradesco_multipag_237.ret", lines)


def itau_file():
    bank = 341
    lines = [record(ITAU_FILE_HEADER, 240, banco=bank, lote=0, registro=0, layout="081", tipo_inscricao=2,
                    inscricao="12345678000199", agencia=1500, conta=12345, dac=6, empresa="EMPRESA PAGADORA LTDA",
                    nome_banco="BANCO ITAU SA", remessa_retorno=2, data_geracao="02052024", hora_geracao="080000")]
    lines.append(record(ITAU_BATCH_HEADER, 240, banco=bank, lote=1, registro=1, operacao="C", servico=20, forma=1,
                        layout="040", tipo_inscricao=2, inscricao="12345678000199", agencia=1500, conta=12345,
                        dac=6, empresa="EMPRESA PAGADORA LTDA", ocorrencias="00"))
    # An Itau account: 24 zero, 25-28 branch, 30-35 zeros, 36-41 account, 43 DAC.
    lines.append(record(ITAU_SEGMENT_A, 240, banco=bank, lote=1, registro=3, nsr=1, segmento="A", movimento=0,
                        camara=0, banco_favorecido=341, agencia="00741", conta="000000098765", dac="3",
                        favorecido="METALURGICA ALVORADA", seu_numero="301", data_pagamento="03052024", moeda="REA",
                        valor_pagamento=455000, nosso_numero="", data_efetiva="03052024", valor_efetivo=455000,
                        inscricao_favorecido="33444555000166", ocorrencias="00"))
    # A scheduling: the bank accepted it, to be paid on its date.
    lines.append(record(ITAU_SEGMENT_A, 240, banco=bank, lote=1, registro=3, nsr=2, segmento="A", movimento=0,
                        camara=18, banco_favorecido=104, agencia="02020", conta="000000300400", dac="7",
                        favorecido="SERVICOS GERAIS LTDA", seu_numero="302", data_pagamento="10052024", moeda="REA",
                        valor_pagamento=12000, data_efetiva="00000000", valor_efetivo=0, ocorrencias="BD"))
    lines.append(record(FEBRABAN_BATCH_TRAILER, 240, banco=bank, lote=1, registro=5, quantidade_registros=4,
                        somatoria_valores=455000))
    lines.append(record(ITAU_BATCH_HEADER, 240, banco=bank, lote=2, registro=1, operacao="C", servico=20, forma=31,
                        layout="030", tipo_inscricao=2, inscricao="12345678000199", agencia=1500, conta=12345, dac=6,
                        empresa="EMPRESA PAGADORA LTDA", ocorrencias="00"))
    lines.append(record(ITAU_SEGMENT_J, 240, banco=bank, lote=2, registro=3, nsr=1, segmento="J", movimento=0,
                        codigo_barras="23799976100003700003381260007827130000633330", favorecido="DISTRIBUIDORA NORTE",
                        vencimento="06052024", valor_titulo=370000, data_pagamento="06052024", valor_pagamento=369000,
                        seu_numero="303", ocorrencias="00"))
    lines.append(record(FEBRABAN_BATCH_TRAILER, 240, banco=bank, lote=2, registro=5, quantidade_registros=3,
                        somatoria_valores=369000))
    lines.append(record(ITAU_BATCH_HEADER, 240, banco=bank, lote=3, registro=1, operacao="C", servico=20, forma=13,
                        layout="030", tipo_inscricao=2, inscricao="12345678000199", agencia=1500, conta=12345, dac=6,
                        empresa="EMPRESA PAGADORA LTDA", ocorrencias="00"))
    lines.append(record(ITAU_SEGMENT_O, 240, banco=bank, lote=3, registro=3, nsr=1, segmento="O", movimento=0,
                        codigo_barras="836200000005667800481000180975657313001589636081", nome="TELEFONICA SP",
                        vencimento="07052024", moeda="REA", valor_a_pagar=56678, data_pagamento="07052024",
                        valor_pago=56678, seu_numero="304", ocorrencias="00"))
    lines.append(record(FEBRABAN_BATCH_TRAILER, 240, banco=bank, lote=3, registro=5, quantidade_registros=3,
                        somatoria_valores=56678))
    lines.append(file_trailer(bank, 3, len(lines) + 1))
    write("itau_341.ret", lines)


def santander_file():
    bank = 33
    A, J, J52 = FEBRABAN_SEGMENT_A, FEBRABAN_SEGMENT_J, FEBRABAN_SEGMENT_J52
    lines = [cnab240(bank, versao="060", convenio="0033123400001234567", nome_banco="BANCO SANTANDER")]
    lines.append(batch_header(bank, 1, 20, 3))
    lines.append(seg(A, bank, 1, 1, "A", camara="018", banco_favorecido=237, agencia=1111, dv_agencia="2",
                     conta=222222, dv_conta="3", favorecido="CONSTRUTORAHORIZONTE", seu_numero="PG-000401",
                     data_pagamento="12062024", moeda="BRL", valor_pagamento=1000000, data_real="12062024",
                     valor_real=1000000, ocorrencias="00"))
    lines.append(seg(A, bank, 1, 2, "A", camara="018", banco_favorecido=1, agencia=3333, dv_agencia="4",
                     conta=4444, dv_conta="5", favorecido="LIMPEZA TOTAL LTDA", seu_numero="PG-000402",
                     data_pagamento="14062024", moeda="BRL", valor_pagamento=35000, data_real="00000000",
                     ocorrencias="BD"))
    lines.append(batch_trailer(bank, 1, 4, 1000000))
    lines.append(batch_header(bank, 2, 20, 31))
    lines.append(seg(J52, bank, 2, 1, "J", movimento=0, identificador=52, pagador_tipo=2,
                     pagador_inscricao="012345678000199", pagador_nome="EMPRESA PAGADORA LTDA"))
    lines.append(seg(J, bank, 2, 2, "J", codigo_barras="03399876500000450009123456780000000012340102",
                     cedente="ESCRITORIO CONTABIL", vencimento="13062024", valor_titulo=45000,
                     data_pagamento="13062024", valor_pagamento=45000, seu_numero="PG-000403", moeda=9,
                     ocorrencias="00"))
    lines.append(batch_trailer(bank, 2, 4, 45000))
    lines.append(file_trailer(bank, 2, len(lines) + 1))
    write("santander_033.ret", lines)


def simple_cnab(name, bank, details, header=None):
    """One lot of segment A payments (service 20, form 41) and a lot of boletos."""
    A, J = FEBRABAN_SEGMENT_A, FEBRABAN_SEGMENT_J
    lines = [header or cnab240(bank, versao="089")]
    lines.append(batch_header(bank, 1, 20, 41))
    for i, d in enumerate(details, start=1):
        d = dict(d)
        segment = d.pop("segmento")
        lines.append(seg(A if segment == "A" else J, bank, 1, i, segment, **d))
    lines.append(batch_trailer(bank, 1, len(details) + 2, 0))
    lines.append(file_trailer(bank, 1, len(lines) + 1))
    write(name, lines)


def brasil_file():
    simple_cnab("brasil_001.ret", 1, [
        dict(segmento="A", camara="018", banco_favorecido=33, agencia=2222, dv_agencia="9", conta=123456,
             dv_conta="0", favorecido="FORNECEDORA DE ALIMENTOS", seu_numero="D501", data_pagamento="02072024",
             moeda="BRL", valor_pagamento=780033, nosso_numero="", data_real="02072024", valor_real=780033,
             ocorrencias="00"),
        dict(segmento="A", camara="018", banco_favorecido=1, agencia=44, dv_agencia="1", conta=9999, dv_conta="9",
             favorecido="AGENDADO SERVICOS", seu_numero="D502", data_pagamento="09072024", moeda="BRL",
             valor_pagamento=1500, data_real="09072024", valor_real=1500, ocorrencias="BD"),
        dict(segmento="A", camara="018", banco_favorecido=1, agencia=45, dv_agencia="2", conta=8888, dv_conta="8",
             favorecido="TRANSFERENCIA INTERNA", seu_numero="T503", data_pagamento="02072024", moeda="BRL",
             valor_pagamento=2500, data_real="02072024", valor_real=2500, ocorrencias="00"),
    ], header=cnab240(1, versao="089", convenio="000123456001417019", nome_banco="BANCO DO BRASIL S.A."))


def hsbc_file():
    simple_cnab("hsbc_399.ret", 399, [
        dict(segmento="A", camara="018", banco_favorecido=399, agencia=1010, dv_agencia="", conta=2020202,
             dv_conta="3", favorecido="INDUSTRIA PAULISTA", seu_numero="601", data_pagamento="21082024",
             moeda="R$", valor_pagamento=654321, data_real="21082024", valor_real=654321, ocorrencias="00"),
        dict(segmento="J", codigo_barras="39991000000000500001234567890123456789012345", cedente="ENERGIA BOLETO",
             vencimento="22082024", valor_titulo=5000, data_pagamento="22082024", valor_pagamento=5000,
             seu_numero="602", moeda=9, ocorrencias="AG"),
    ], header=cnab240(399, versao="020", reservado_banco="         2"))


def real_file():
    simple_cnab("real_356.ret", 356, [
        dict(segmento="A", camara="018", banco_favorecido=356, agencia=707, dv_agencia="1", conta=1234567,
             dv_conta="8", favorecido="AUTO PECAS REAL", seu_numero="701", data_pagamento="11092024", moeda="BRL",
             valor_pagamento=99990, data_real="11092024", valor_real=99990, ocorrencias="00"),
        dict(segmento="J", codigo_barras="35691000000000777001234567890123456789012345", cedente="ALUGUEL SALAS",
             vencimento="12092024", valor_titulo=77700, data_pagamento="12092024", valor_pagamento=77700,
             seu_numero="702", moeda=9, ocorrencias="BD"),
    ])


def bradesco500_file():
    H, D, T = BRADESCO500_HEADER, BRADESCO500_DETAIL, BRADESCO500_TRAILER
    lines = [record(H, 500, registro=0, codigo_comunicacao=123456, tipo_inscricao=2, inscricao="012345678000199",
                    empresa="EMPRESA PAGADORA LTDA", servico=20, origem=2, numero_remessa=15, numero_retorno=15,
                    data_gravacao="20241010", hora_gravacao="093000", tipo_processamento=2, sequencial=1)]
    lines.append(record(D, 500, registro=1, tipo_inscricao=2, inscricao="045678901000123", favorecido="MADEIREIRA DO VALE",
                        endereco="ESTRADA VELHA KM 5", cep="13000000", banco=237, agencia=2345, dv_agencia="6",
                        conta=7654321, dv_conta="0 ", numero_pagamento="D801", vencimento="20241015",
                        emissao="20241001", valor_documento=345600, valor_pagamento=345600, tipo_documento=1,
                        modalidade=5, data_efetivacao="20241015", moeda="REA", informacao_retorno="BW",
                        uso_empresa="NF 4455/1", sequencial=2))
    lines.append(record(D, 500, registro=1, tipo_inscricao=1, inscricao="000123456789012", favorecido="JOAO PEREIRA",
                        banco=1, agencia=999, dv_agencia="X", conta=11111, dv_conta="22", numero_pagamento="D802",
                        vencimento="20241016", valor_documento=5000, valor_pagamento=5000, tipo_documento=3,
                        modalidade=3, data_efetivacao="20241016", moeda="REA", informacao_retorno="ZK",
                        uso_empresa="RECIBO 9", sequencial=3))
    lines.append(record(T, 500, registro=9, quantidade=4, total=350600, sequencial=4))
    write("bradesco_500.ret", lines)


def unibanco_file():
    C = UNIBANCO_TYPE2_CREDIT
    lines = [record(UNIBANCO_HEADER, 500, registro=0, empresa="EMPRESA PAGADORA LTDA", data="151124")]
    lines.append(record(C, 500, registro=2, banco=409, agencia=123, conta=4567890, tipo_pagamento=1, valor=88800,
                        numero_pagamento="901", favorecido="ESCOLA MODELO", vencimento="151124", dv_agencia="4",
                        dv_conta="5", data_pagamento="151124", status=52))
    lines.append(record(C, 500, registro=2, banco=341, agencia=9876, conta=10, tipo_pagamento=3, valor=1200,
                        numero_pagamento="902", favorecido="CONSULTORIA XYZ", vencimento="161124", dv_agencia="",
                        dv_conta="1", data_pagamento="161124", status=10, ocorrencia1="AB"))
    lines.append(record(UNIBANCO_TRAILER, 500, registro=9, quantidade=4))
    write("unibanco_409.ret", lines)


def safra_file():
    L = SAFRA_DETAIL_L
    lines = [record(SAFRA_HEADER, 400, registro=0, tipo_arquivo=2, literal="RETORNO")]
    lines.append(record(L, 400, registro=1, tipo_item="D", numero_pagamento=1001, inscricao="55666777000188",
                        numero_titulo="NF1001", tipo_registro="L", ocorrencia="00", numero_transferencia=1001,
                        vencimento="051224", valor_documento=123400, valor_pago=123000, banco=422, agencia="0000123",
                        conta="0000456789", favorecido="PRESTADORA SAFRA", data_pagamento="051224"))
    lines.append(record(L, 400, registro=1, tipo_item="D", numero_pagamento=1002, inscricao="55666777000188",
                        numero_titulo="NF1002", tipo_registro="L", ocorrencia="12", numero_transferencia=1002,
                        vencimento="061224", valor_documento=5000, ocorrencia_complementar="AB",
                        ocorrencias_adicionais="CD EF", valor_pago=0, banco=1, agencia="0000044", conta="0000000055",
                        favorecido="OUTRO FORNECEDOR", data_pagamento="061224"))
    lines.append(record(SAFRA_TRAILER, 400, registro=9))
    write("safra_422.ret", lines)


if __name__ == "__main__":
    febraban_file("cnab240_748.ret", 748, convenio="SICREDI0001", nome_banco="SICREDI")
    brasil_file()
    multipag_file()
    hsbc_file()
    itau_file()
    real_file()
    santander_file()
    bradesco500_file()
    unibanco_file()
    safra_file()
