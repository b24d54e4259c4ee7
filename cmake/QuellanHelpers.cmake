# Helpers shared by the modules of the project.

# quellan_render_png(<svg> <png> <width> <height>)
# Adds a build step that renders the SVG source <svg> to <png> at width x height pixels. Paths may be
# relative: <svg> to the current source directory, <png> to the current binary directory.
function(quellan_render_png svg png width height)
    get_filename_component(svg_abs ${svg} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(png_abs ${png} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    add_custom_command(
        OUTPUT ${png_abs}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:QuellanSvgRender> ${svg_abs} ${png_abs} ${width} ${height}
        DEPENDS ${svg_abs} QuellanSvgRender
        COMMENT "Rendering ${png}"
        VERBATIM)
endfunction()

# quellan_assistant_translations(<ts files>)
# Adds translation sources of a part of the main program. The main program compiles all of them, per
# language, into language/QuellanRidorIdiruAssistant_<lang>.qm; file names end in _en.ts or _zh.ts.
function(quellan_assistant_translations)
    foreach(ts ${ARGN})
        get_filename_component(ts_abs ${ts} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        set_property(GLOBAL APPEND PROPERTY QUELLAN_ASSISTANT_TS ${ts_abs})
    endforeach()
endfunction()

# quellan_render_gif(<svg> <gif> <width> <height> <frames> <delay-ms> <matte-colour>)
# Adds a build step that renders the SVG source <svg> into a looping animated GIF: <frames> pictures,
# each turned a further 360/<frames> degrees, shown <delay-ms> each. Soft edges are blended over
# <matte-colour> (#rrggbb, the background the animation is shown on). Paths as for quellan_render_png.
function(quellan_render_gif svg gif width height frames delay matte)
    get_filename_component(svg_abs ${svg} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(gif_abs ${gif} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    add_custom_command(
        OUTPUT ${gif_abs}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:QuellanGifRender> ${svg_abs} ${gif_abs} ${width} ${height} ${frames} ${delay} ${matte}
        DEPENDS ${svg_abs} QuellanGifRender
        COMMENT "Rendering ${gif}"
        VERBATIM)
endfunction()
