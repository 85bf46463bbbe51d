-- TORKA_FIN: the payment-file codes of the paying banks whose modality tab offers them as
-- look-up lists (Banrisul 41, Safra 422, Sofisa 637, SICOOB 756): the modalities, the
-- services (FINALIDADE_DOC), the service complements (COMP_TIPO_SERVICO) and the TED purposes
-- (FINALIDADE_TED). One table holds them by list; a view per list gives the columns the
-- modality screen reads. The rows are reference data of the banks' layouts.
CREATE TABLE torka_fin.codigo_leiaute_pagamento (
  codigo_banco       NUMBER(5) NOT NULL,
  lista              VARCHAR2(20) NOT NULL,
  codigo             VARCHAR2(5) NOT NULL,
  descricao          VARCHAR2(100) NOT NULL,
  tipo               VARCHAR2(10),
  enviar_observacao  NUMBER(1) DEFAULT 0,
  PRIMARY KEY (codigo_banco, lista, codigo)
);

-- TIPO: the sub-page the modality opens (CONTA, TITULO, CODBARRA, TRIBUTO, PIX);
-- EVIAR_OBSERVACAO: 1 when the payable's electronic-payment observation may be sent.
CREATE VIEW torka_fin.v_descricao_modalidade_pagto AS
SELECT l.codigo modalidade_pagamento, l.descricao descricao_modalidade, l.codigo_banco, l.tipo,
       l.enviar_observacao eviar_observacao
  FROM torka_fin.codigo_leiaute_pagamento l
 WHERE l.lista = 'MODALIDADE';

CREATE VIEW torka_fin.v_finalidade_doc_pagto AS
SELECT l.codigo finalidade_doc, l.descricao descricao_finalidade_doc, l.codigo_banco
  FROM torka_fin.codigo_leiaute_pagamento l
 WHERE l.lista = 'FINALIDADE_DOC';

CREATE VIEW torka_fin.v_comp_tipo_servico_pagto AS
SELECT l.codigo comp_tipo_servico, l.descricao descricao_comp_tipo_servico, l.codigo_banco
  FROM torka_fin.codigo_leiaute_pagamento l
 WHERE l.lista = 'COMP_TIPO_SERVICO';

CREATE VIEW torka_fin.v_finalidade_ted_pagto AS
SELECT l.codigo finalidade_ted, l.descricao descricao_finalidade_ted, l.codigo_banco
  FROM torka_fin.codigo_leiaute_pagamento l
 WHERE l.lista = 'FINALIDADE_TED';

-- Banrisul.
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '01', 'Crédito em Conta Corrente', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '03', 'DOC/TED', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '05', 'Crédito em Conta Poupança', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '10', 'OP à Disposição', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '11', 'Pagamento de Contas e Tributos com Código de Barras', 'CODBARRA', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '16', 'Tributo - DARF Normal', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '17', 'Tributo - GPS (Guia da Previdência Social)', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '18', 'Tributo - DARF Simples', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '20', 'Pagamento com Autenticação', 'TITULO', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '30', 'Liquidação de Títulos do Próprio Banco', 'TITULO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '31', 'Pagamento de Títulos de Outros Bancos', 'TITULO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '41', 'TED - Outra Titularidade', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '43', 'TED - Mesma Titularidade', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (41, 'MODALIDADE', '45', 'Transferências via PIX', 'PIX', 0);

-- Safra.
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (422, 'MODALIDADE', 'CC', 'Crédito em Conta Corrente', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (422, 'MODALIDADE', 'DOC', 'DOC', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (422, 'MODALIDADE', 'TED', 'TED', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (422, 'MODALIDADE', 'CHQ', 'Cheque Administrativo', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (422, 'MODALIDADE', 'CAB', 'Liquidação de cobrança (CAB)', 'TITULO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (422, 'MODALIDADE', 'COB', 'Liquidação de cobrança (COB)', 'TITULO', 0);

-- Sofisa.
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '01', 'Crédito em Conta Corrente', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '03', 'DOC/TED', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '04', 'Cartão Salário', 'CONTA', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '05', 'Crédito em Conta Poupança', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '11', 'Pagamento de Contas e Tributos com Código de Barras', 'CODBARRA', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '16', 'Tributo - DARF Normal', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '17', 'Tributo - GPS (Guia da Previdência Social)', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '18', 'Tributo - DARF Simples', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '19', 'Tributo - IPTU - Prefeituras', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '21', 'Tributo - DARJ', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '22', 'Tributo - GARE-SP ICMS', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '23', 'Tributo - GARE-SP DR', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '24', 'Tributo - GARE-SP ITCMD', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '25', 'Tributo - IPVA', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '26', 'Tributo - Licenciamento', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '27', 'Tributo - DPVAT', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '30', 'Liquidação de Títulos do Próprio Banco', 'TITULO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '31', 'Pagamento de Títulos de Outros Bancos', 'TITULO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '41', 'TED - Outra Titularidade', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '43', 'TED - Mesma Titularidade', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '44', 'TED para Transferência de Conta Investimento', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '45', 'Pix Transferência', 'PIX', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '47', 'Pix QR-CODE', 'PIX', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '50', 'Débito em Conta Corrente', 'CONTA', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (637, 'MODALIDADE', '70', 'Extrato para Gestão de Caixa', 'CONTA', 0);

-- SICOOB.
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '01', 'Crédito em Conta Corrente', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '03', 'DOC/TED', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '05', 'Crédito em Conta Poupança', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '11', 'Pagamento de Contas e Tributos com Código de Barras', 'CODBARRA', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '16', 'Tributo - DARF Normal', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '17', 'Tributo - GPS (Guia da Previdência Social)', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '18', 'Tributo - DARF Simples', 'TRIBUTO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '30', 'Liquidação de Títulos do Próprio Banco', 'TITULO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '31', 'Pagamento de Títulos de Outros Bancos', 'TITULO', 0);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '41', 'TED - Outra Titularidade', 'CONTA', 1);
INSERT INTO torka_fin.codigo_leiaute_pagamento VALUES (756, 'MODALIDADE', '43', 'TED - Mesma Titularidade', 'CONTA', 1);

-- Services, service complements and TED purposes of the account pages, the same for the
-- three banks that take them from the lists.
INSERT INTO torka_fin.codigo_leiaute_pagamento (codigo_banco, lista, codigo, descricao)
SELECT b.codigo_banco, 'FINALIDADE_DOC', s.codigo, s.descricao
  FROM (SELECT 41 codigo_banco FROM dual UNION ALL SELECT 637 FROM dual UNION ALL SELECT 756 FROM dual) b
 CROSS JOIN (SELECT '20' codigo, 'Pagamento Fornecedor' descricao FROM dual
             UNION ALL SELECT '30', 'Pagamento Salários' FROM dual
             UNION ALL SELECT '98', 'Pagamentos Diversos' FROM dual) s;
INSERT INTO torka_fin.codigo_leiaute_pagamento (codigo_banco, lista, codigo, descricao)
SELECT b.codigo_banco, 'COMP_TIPO_SERVICO', s.codigo, s.descricao
  FROM (SELECT 41 codigo_banco FROM dual UNION ALL SELECT 637 FROM dual UNION ALL SELECT 756 FROM dual) b
 CROSS JOIN (SELECT '01' codigo, 'Crédito em Conta' descricao FROM dual
             UNION ALL SELECT '03', 'Pagamento de Duplicata/Títulos' FROM dual
             UNION ALL SELECT '06', 'Pagamento de Salários' FROM dual
             UNION ALL SELECT '07', 'Pagamento a Fornecedores/Honorários' FROM dual) s;
INSERT INTO torka_fin.codigo_leiaute_pagamento (codigo_banco, lista, codigo, descricao)
SELECT b.codigo_banco, 'FINALIDADE_TED', s.codigo, s.descricao
  FROM (SELECT 41 codigo_banco FROM dual UNION ALL SELECT 637 FROM dual UNION ALL SELECT 756 FROM dual) b
 CROSS JOIN (SELECT '4' codigo, 'Pagamento de Salários' descricao FROM dual
             UNION ALL SELECT '5', 'Pagamento de Fornecedores' FROM dual
             UNION ALL SELECT '10', 'Crédito em Conta' FROM dual) s;
