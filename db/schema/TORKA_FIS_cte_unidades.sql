-- The units of measure of the CT-e's cargo quantities (infQ/cUnid of the CT-e layout), which
-- a unit of the register may stand for.
CREATE VIEW torka_fis.v_cte_unidade_medida AS
  SELECT '00' codigo_unidade_medida, 'M3' descricao FROM dual UNION ALL
  SELECT '01', 'KG' FROM dual UNION ALL
  SELECT '02', 'TON' FROM dual UNION ALL
  SELECT '03', 'UNIDADE' FROM dual UNION ALL
  SELECT '04', 'LITROS' FROM dual UNION ALL
  SELECT '05', 'MMBTU' FROM dual;
