#!/usr/bin/env python3
"""The independent reference of tst_sizingdepth: water and steam by IAPWS-IF97 as
python3-iapws computes it, the valve's choked flow and noise by IEC 60534 as python3-fluids
computes it, and the rest of the figures the sizing prints worked out here from those. Both
are Debian packages that scripts/setup.sh installs; a missing one is an error, not a reason to
skip.

Reads a JSON list of requests on stdin and prints a JSON list of answers, one per request, in
their order. Pressures are absolute; kgf/cm2 where the sizing takes them (1 kgf/cm2 =
98066,5 Pa), MPa for the states of IF97.

  {"kind": "liquid", "p": MPa, "t": C}       region 1: v (m3/kg), h (kJ/kg), w (m/s), rho
  {"kind": "steam", "p": MPa, "t": C}        region 2: the same
  {"kind": "saturated", "p": MPa}            t (C), and v, h of the water and the steam
  {"kind": "throttled", "p": MPa, "h": kJ/kg} the steam of that enthalpy: v, t
  {"kind": "water", "T1", "T2" (C), "Q" (Gcal/h), "P1", "P2" (kgf/cm2), "H" (m), "place":
   "supply" | "return", "drop" (kgf/cm2 across the control valve after a differential
   regulator), "minLoad" (%), "catalogue": [[designation, Kvy, DN], ...] in the table's order}
      the maker's G, dP, Kv, R and the models listed for R; the passage (t, pIn, pOut), pv, FF,
      dpMax, flashes, chokes; where it chokes chokedKv, chokedR and the models of the first Kvy
      not below chokedR (chokedModels); xF, xFz, xFzp1 and cavitates (where it neither flashes
      nor chokes); rho and c at the inlet; for each model listed or passing the choked flow its
      velocity (m/s) and, where the water does not flash, its noise (dB(A)); the lift (%) at the
      design flow and at the least load of the models offered
  {"kind": "steamvalve", "flow": kg/h or null, "load": Gcal/h or null, "P1", "P2" (kgf/cm2),
   "state": "wet" | "dry" | "superheated", "x", "t" (C, superheated), "catalogue": as above}
      flow (kg/h), vIn, vOut, vCritical (m3/kg: the maker's formula of saturated steam of the
      dryness, IF97's for superheated steam after throttling), Kv (the maker's formula on them),
      R, the models listed and the noise of each by IEC 60534-8-3 (dB(A))
"""

import json
import math
import sys

from fluids.control_valve import (FF_critical_pressure_ratio_l, control_valve_noise_g_2011,
                                  control_valve_noise_l_2015, is_choked_turbulent_l)
from iapws import IAPWS97
from iapws.iapws97 import _PSat_T, _Region1, _Region2

KGF = 98066.5            # Pa in 1 kgf/cm2
BAR_PER_KGF = 0.980665
PC = 22.064e6            # Pa, the critical pressure of water
FL = 0.9                 # the valve's liquid pressure recovery factor
FD = 0.46                # its valve style modifier
PIPE_WALL = 0.004        # m, the wall of the steel pipe after the valve
RANGEABILITY = 50        # of the equal-percentage characteristic
GAMMA = 1.3              # steam in IEC 60534-8-3
MOLAR_MASS = 18.015      # g/mol
KJ_PER_GCAL = 4.1868e6


def state(props):
    return {"v": props["v"], "h": props["h"], "w": props["w"], "rho": 1 / props["v"]}


def saturated(p):
    water = IAPWS97(P=p, x=0)
    steam = IAPWS97(P=p, x=1)
    return {"t": water.T - 273.15, "v_water": water.v, "h_water": water.h, "v_steam": steam.v,
            "h_steam": steam.h}


def throttled(p, h):
    s = IAPWS97(P=p, h=h)
    return {"v": s.v, "t": s.T - 273.15}


def lift(kv, kvy):
    share = kv / kvy
    return 0.0 if share <= 1 / RANGEABILITY else 100 * (1 + math.log(share) / math.log(RANGEABILITY))


def models_for(catalogue, R):
    """The first models of the catalogue whose Kvy is not below R, with those of the same Kvy."""
    first = next((kvy for _, kvy, _ in catalogue if kvy >= R), None) if R > 0 else None
    return [(name, kvy, dn) for name, kvy, dn in catalogue if kvy == first]


def water(r):
    T1, T2, Q, P1, P2, H = r["T1"], r["T2"], r["Q"], r["P1"], r["P2"], r["H"]
    G = Q * 1e6 * 1.163 * 3.6 / ((T1 - T2) * 4.2) / 1000
    dP = (P1 - P2) - H / 10 - r["drop"]
    Kv = G / math.sqrt(dP)
    R = 1.2 * Kv
    listed = models_for(r["catalogue"], R)
    if r["place"] == "return":
        t, p_in, p_out = T2, P1 - H / 10, P2
    else:
        t, p_in, p_out = T1, P1, P2 + H / 10 + r["drop"]
    psat = _PSat_T(t + 273.15) * 1e6                         # Pa
    pv = psat / KGF
    FF = FF_critical_pressure_ratio_l(psat, PC)
    dp_max = FL * FL * (p_in - FF * pv)
    flashes = p_out < pv
    chokes = bool(is_choked_turbulent_l((p_in - p_out) * KGF, p_in * KGF, psat, FF, FL))
    a = {"G": G, "dP": dP, "Kv": Kv, "R": R, "listed": [m[0] for m in listed], "t": t, "pIn": p_in,
         "pOut": p_out, "pv": pv, "FF": FF, "dpMax": dp_max, "flashes": flashes, "chokes": chokes}
    offered = listed
    if chokes:
        kv = G / math.sqrt(dp_max)
        a.update(chokedKv=kv, chokedR=1.2 * kv)
        offered = models_for(r["catalogue"], 1.2 * kv)
        a["chokedModels"] = [m[0] for m in offered]
    xFz = 0.90 / math.sqrt(1 + 3 * FD * math.sqrt(Kv / (1.00 * FL)))
    xFzp1 = xFz * (6 / (p_in * BAR_PER_KGF)) ** 0.125
    xF = (p_in - p_out) / (p_in - pv)
    a.update(xF=xF, xFz=xFz, xFzp1=xFzp1, cavitates=not flashes and not chokes and xF > xFzp1)
    liquid = IAPWS97(T=t + 273.15, P=p_in * KGF / 1e6)
    rho, c = liquid.rho, liquid.w
    a.update(rho=rho, c=c)
    a["models"] = {}
    for name, _, dn in {m[0]: m for m in listed + offered}.values():
        d = dn / 1000
        model = {"velocity": G * 1000 / rho / 3600 / (math.pi * d * d / 4)}
        if not flashes:
            model["noise"] = control_valve_noise_l_2015(m=G / 3.6, P1=p_in * KGF, P2=p_out * KGF, Psat=psat,
                                                        rho=rho, c=c, Kv=Kv, d=d, Di=d, FL=FL, Fd=FD,
                                                        t_pipe=PIPE_WALL, xFz=xFz)
        a["models"][name] = model
    if offered:
        kvy = offered[0][1]

        def at(f):
            dp = min((P1 - P2) - H / 10 * f * f, dp_max)
            return lift(f * G / math.sqrt(dp), kvy)
        a["lift"] = [at(1.0), at(r["minLoad"] / 100)]
    return a


def maker_steam_volume(p):
    return 1.6908 * p ** -0.9405


def maker_water_volume(p):
    return 5e-6 * p * p + (3e-5 * p + 0.001) + 3e-7 * p ** 3 + 7e-9 * p ** 4


def steam_valve(r):
    P1, P2 = r["P1"], r["P2"]
    p1 = P1 * KGF / 1e6
    if r["state"] == "superheated":
        inlet = IAPWS97(T=r["t"] + 273.15, P=p1)
        h1, x = inlet.h, 1.0
    else:
        inlet = IAPWS97(P=p1, x=1)
        x = r["x"] if r["state"] == "wet" else 1.0
        water_in = IAPWS97(P=p1, x=0)
        h1 = water_in.h + x * (inlet.h - water_in.h)
    flow = r["flow"]
    if flow is None:
        flow = r["load"] * KJ_PER_GCAL / (h1 - IAPWS97(P=P2 * KGF / 1e6, x=0).h)

    def volume(p):
        if r["state"] == "superheated":
            return IAPWS97(P=p * KGF / 1e6, h=h1).v
        return x * maker_steam_volume(p) + (1 - x) * maker_water_volume(p)

    v_in, v_out, v_crit = volume(P1), volume(P2), volume(P1 / 2)
    if P2 <= P1 / 2:
        Kv = math.sqrt(2 * v_crit / P1) * flow / 31.62
    else:
        Kv = math.sqrt(v_out / (P1 - P2)) * flow / 31.62
    listed = models_for(r["catalogue"], 1.2 * Kv)
    noise = {name: control_valve_noise_g_2011(m=flow / 3600, P1=P1 * KGF, P2=P2 * KGF, T1=inlet.T,
                                              rho=inlet.rho, gamma=GAMMA, MW=MOLAR_MASS, Kv=Kv, d=dn / 1000,
                                              Di=dn / 1000, t_pipe=PIPE_WALL, Fd=FD, FL=FL)
             for name, _, dn in listed}
    return {"flow": flow, "h1": h1, "vIn": v_in, "vOut": v_out, "vCritical": v_crit, "Kv": Kv, "R": 1.2 * Kv,
            "listed": [m[0] for m in listed], "noise": noise}


def answer(r):
    kind = r["kind"]
    if kind == "liquid":
        return state(_Region1(r["t"] + 273.15, r["p"]))
    if kind == "steam":
        return state(_Region2(r["t"] + 273.15, r["p"]))
    if kind == "saturated":
        return saturated(r["p"])
    if kind == "throttled":
        return throttled(r["p"], r["h"])
    if kind == "water":
        return water(r)
    if kind == "steamvalve":
        return steam_valve(r)
    raise ValueError("unknown request " + kind)


def main():
    requests = json.load(sys.stdin)
    json.dump([answer(r) for r in requests], sys.stdout)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
